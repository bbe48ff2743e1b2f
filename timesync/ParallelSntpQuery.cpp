#include "timesync/SntpRequest.h"

#include "timesync/ParallelSntpQuery.h"

#include "timesync/ServerAgreement.h"

#include <algorithm>
#include <memory>

namespace {

// How often a wait looks at the cancel event.
constexpr DWORD kCancelCheckInterval = 50;

bool IsCancelled(HANDLE cancel)
{
    return cancel != nullptr && ::WaitForSingleObject(cancel, 0) == WAIT_OBJECT_0;
}

} // namespace

std::vector<ServerAnswer> CParallelSntpQuery::Ask(const std::vector<SyncServer>& servers,
                                                  HANDLE cancel) const
{
    std::vector<std::unique_ptr<CSntpRequest>> requests;
    for (const SyncServer& server : servers) {
        requests.push_back(std::make_unique<CSntpRequest>(m_clock, m_replyTimeout));
        requests.back()->Send(server.host, server.port);
    }

    std::vector<ServerAnswer> answers;
    std::vector<double> offsets;
    for (;;) {
        std::vector<CUdpSocket*> waiting;
        std::vector<size_t> waitingIndex;
        DWORD remaining = 0;
        for (size_t i = 0; i < requests.size(); ++i) {
            if (requests[i]->CheckTimeout() != CSntpRequest::State::Waiting)
                continue;
            waiting.push_back(&requests[i]->Socket());
            waitingIndex.push_back(i);
            remaining = std::max(remaining, requests[i]->RemainingWait());
        }
        if (waiting.empty() || MajorityAgrees(offsets, servers.size()) || IsCancelled(cancel))
            return answers;

        std::vector<bool> readable;
        if (!CUdpSocket::WaitAnyReadable(waiting, readable,
                                         std::min(remaining, kCancelCheckInterval)))
            return answers;
        for (size_t k = 0; k < waiting.size(); ++k) {
            if (!readable[k])
                continue;
            CSntpRequest& request = *requests[waitingIndex[k]];
            if (request.ReadReply() != CSntpRequest::State::Answered)
                continue;
            answers.push_back({waitingIndex[k], request.Result(), request.ArrivalCounter()});
            offsets.push_back(request.Result().clockOffset);
        }
    }
}
