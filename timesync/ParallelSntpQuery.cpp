/*
 * Asks several SNTP servers at once on one thread: every request is prepared, then all are sent,
 * then a loop waits on the reply events of those still waiting. Replies that arrived together are
 * read against one counter reading taken after they were seen. The loop ends when none is waiting,
 * when MajorityAgrees holds for the offsets so far against the number of servers asked, when
 * cancel is signalled, or when the wait fails.
 */
#include "timesync/SntpRequest.h"

#include "timesync/ParallelSntpQuery.h"

#include "timesync/ServerAgreement.h"

#include <algorithm>
#include <memory>

namespace {

bool IsSignalled(HANDLE event)
{
    return ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

} // namespace

std::vector<ServerAnswer> CParallelSntpQuery::Ask(const std::vector<SyncServer>& servers,
                                                  HANDLE cancel) const
{
    std::vector<std::unique_ptr<CSntpRequest>> requests;
    for (const SyncServer& server : servers) {
        requests.push_back(std::make_unique<CSntpRequest>(m_clock, m_replyTimeout));
        requests.back()->Prepare(server.host, server.port, cancel);
    }
    for (const std::unique_ptr<CSntpRequest>& request : requests)
        request->Send();

    std::vector<ServerAnswer> answers;
    std::vector<double> offsets;
    for (;;) {
        std::vector<HANDLE> events;
        std::vector<size_t> waitingIndex;
        DWORD remaining = 0;
        for (size_t i = 0; i < requests.size(); ++i) {
            // CheckTimeout takes expired requests out of Waiting, so they get no event.
            if (requests[i]->CheckTimeout() != CSntpRequest::State::Waiting)
                continue;
            events.push_back(requests[i]->ReplyEvent());
            waitingIndex.push_back(i);
            // The longest wait left among those waiting; a timeout just starts another round,
            // where CheckTimeout retires the expired ones.
            remaining = std::max(remaining, requests[i]->RemainingWait());
        }
        // Checked before every wait, the first round included, when no offsets are in yet.
        if (events.empty() || MajorityAgrees(offsets, servers.size()) ||
            (cancel != nullptr && IsSignalled(cancel)))
            return answers;

        const size_t replies = events.size();
        if (cancel != nullptr)
            events.push_back(cancel);
        const DWORD woken = ::WaitForMultipleObjects(static_cast<DWORD>(events.size()),
                                                     events.data(), FALSE, remaining);
        // On a timeout nothing is signalled, and the next round rechecks the timeouts.
        if (woken == WAIT_FAILED)
            return answers;
        // The replies that are in, then the counter: every one of them was
        // there by then, and one that lands meanwhile waits for the next round
        // rather than taking an arrival before its own.
        std::vector<size_t> arrived;
        for (size_t k = 0; k < replies; ++k) {
            if (IsSignalled(events[k]))
                arrived.push_back(k);
        }
        const uint64_t arrival = m_clock.CounterNow();
        for (const size_t k : arrived) {
            CSntpRequest& request = *requests[waitingIndex[k]];
            // A reply that fails its checks adds nothing, and the request is no longer waited on
            // once it has left Waiting.
            if (request.ReadReply(arrival) != CSntpRequest::State::Answered)
                continue;
            answers.push_back({waitingIndex[k], request.Result(), request.ArrivalCounter()});
            offsets.push_back(request.Result().clockOffset);
        }
    }
}
