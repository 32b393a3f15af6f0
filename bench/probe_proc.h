// What the window probes share: the clock, waiting on a condition, a process's figures from
// /proc (peak memory, CPU time), ending a program, and the median of a series.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename Pred>
inline bool WaitFor(Pred pred, double limitMs) {
    auto start = Clock::now();
    while (!pred()) {
        if (Ms(Clock::now() - start) > limitMs) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

inline long ProcField(pid_t pid, const char* file, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, std::strlen(key), key) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

inline long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 13 && in >> field;)
        ++i;
    long utime = 0, stime = 0;
    in >> utime >> stime;
    return utime + stime;
}

// The CPU time the process has had in nanoseconds (the scheduler's own count, where the clock
// ticks of CpuTicks are 10 ms coarse); -1 where the kernel does not keep it.
inline long CpuNs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    long ns = -1;
    return in >> ns ? ns : -1;
}

// SIGTERM, and SIGKILL when that has not ended the program within two seconds (SDL turns
// the signal into a quit event that it can miss while waiting); counted, as it is a fault.
inline bool End(pid_t pid) {
    kill(pid, SIGTERM);
    if (WaitFor([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 2000)) return true;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
