#pragma once

#include <string_view>

namespace quorvel::log {

enum class Level { Error = 0, Warn = 1, Info = 2, Debug = 3, Trace = 4 };

// Reads QUORVEL_LOG (error, warn, info, debug, trace); anything else or unset means errors only.
void init_from_environment();
void set_level(Level level);
bool enabled(Level level);
void write(Level level, std::string_view text);

// Callers must never pass a password, secret or token: the log is plain text on standard error.
inline void error(std::string_view text) { write(Level::Error, text); }
inline void warn(std::string_view text) { write(Level::Warn, text); }
inline void info(std::string_view text) { write(Level::Info, text); }
inline void debug(std::string_view text) { write(Level::Debug, text); }
inline void trace(std::string_view text) { write(Level::Trace, text); }

}  // namespace quorvel::log
