#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The public SNTP servers the program asks in turn, all reachable from mainland
// China and elsewhere. Entry 0 is also the server written into the Windows Time
// service's configuration by the repair.
inline constexpr std::size_t kTimeServerCount = 4;
inline constexpr const wchar_t* const kTimeServers[kTimeServerCount] = {
    L"ntp.ntsc.ac.cn",          // National Time Service Center
    L"ntp.aliyun.com",          // Alibaba Cloud
    L"time1.cloud.tencent.com", // Tencent Cloud
    L"cn.pool.ntp.org",         // NTP pool, China zone
};

// The well-known NTP port every server above answers on.
inline constexpr uint16_t kSntpPort = 123;

// HTTPS sites whose Date vouches for the servers' time, asked over port 443.
// Each is run by a different operator, none of them one of the time servers'
// own, and each answers from mainland China and from elsewhere.
inline constexpr std::size_t kHttpsTimeSiteCount = 4;
inline constexpr const wchar_t* const kHttpsTimeSites[kHttpsTimeSiteCount] = {
    L"www.baidu.com",     // Baidu
    L"www.microsoft.com", // Microsoft
    L"www.jd.com",        // JD.com
    L"www.apple.com",     // Apple
};
inline constexpr uint16_t kHttpsPort = 443;

// An HTTPS site to ask: a name, and a port.
struct HttpsSite
{
    std::wstring host;
    uint16_t port;
};

// A time server to ask: a name or dotted address, and a port.
struct SyncServer
{
    std::wstring host;
    uint16_t port;
};
