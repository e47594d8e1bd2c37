#pragma once

// The time SQLite spent in each statement of this process, summed by the statement's text, for a
// benchmark that runs database code in it: SQLite's profile callback, registered on every
// connection opened after install() (an automatic extension). A statement stepped over a long walk
// counts from its first step to its reset, the work done between its steps included: only the
// times of statements that run to their end at once (an insert, an update, a read by id, a read
// ahead) are SQLite's own. For SQLite used by one thread at a time.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sqlitestatementtimes {

struct Statement {
    std::string sql;
    double seconds = 0;
    uint64_t runs = 0;
    uint64_t metered = 0; // what the meter (setMeter) counted while the statement ran
};

namespace detail {

struct Sum {
    uint64_t nanoseconds = 0;
    uint64_t runs = 0;
    uint64_t metered = 0;
};
inline uint64_t (*g_meter)() = nullptr;
// The meter's reading when each running statement began.
inline std::unordered_map<void*, uint64_t> g_started;
// By the statement's text, kept here: a statement may be finalized before the times are taken.
inline std::deque<std::string> g_texts;
inline std::unordered_map<std::string_view, Sum> g_sums;

inline int profiled(unsigned event, void*, void* statement, void* nanoseconds)
{
    if (event == SQLITE_TRACE_STMT) {
        g_started.insert_or_assign(statement, g_meter());
        return 0;
    }
    uint64_t metered = 0;
    if (g_meter != nullptr) {
        const auto started = g_started.find(statement);
        if (started != g_started.end()) {
            metered = g_meter() - started->second;
            g_started.erase(started);
        }
    }
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    const std::string_view text(sql != nullptr ? sql : "?");
    auto found = g_sums.find(text);
    if (found == g_sums.end()) {
        g_texts.emplace_back(text);
        found = g_sums.emplace(std::string_view(g_texts.back()), Sum {}).first;
    }
    found->second.nanoseconds += static_cast<uint64_t>(*static_cast<const sqlite3_int64*>(nanoseconds));
    found->second.runs++;
    found->second.metered += metered;
    return 0;
}

inline int opened(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE | (g_meter != nullptr ? SQLITE_TRACE_STMT : 0), profiled, nullptr);
    return SQLITE_OK;
}

} // namespace detail

// Before the first database is opened; true when the callback is in place.
inline bool install()
{
    return sqlite3_auto_extension(reinterpret_cast<void (*)()>(&detail::opened)) == SQLITE_OK;
}

// A count that each statement's share of is summed with its time (from its start to its end, those
// of the statements it waits for included), for the connections opened after the call.
inline void setMeter(uint64_t (*meter)())
{
    detail::g_meter = meter;
}

// The statements timed since the last call, the longest first; their sums start again.
inline std::vector<Statement> take()
{
    std::vector<Statement> statements;
    statements.reserve(detail::g_sums.size());
    for (const auto& entry : detail::g_sums)
        statements.push_back({ std::string(entry.first), double(entry.second.nanoseconds) * 1e-9, entry.second.runs,
            entry.second.metered });
    detail::g_sums.clear();
    detail::g_texts.clear();
    std::sort(statements.begin(), statements.end(),
        [](const Statement& a, const Statement& b) { return a.seconds > b.seconds; });
    return statements;
}

} // namespace sqlitestatementtimes
