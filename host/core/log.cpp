/*
 * Keeps one process-wide log level in an atomic and writes each enabled message as one line to
 * standard error under a mutex, so lines from concurrent threads do not interleave. The level
 * stays at Error until init_from_environment or set_level changes it.
 */
#include "host/core/log.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace quorvel::log {
namespace {

std::atomic<Level> current_level{Level::Error};
std::mutex write_mutex;

constexpr std::string_view name_of(Level level) {
  switch (level) {
    case Level::Error: return "ERROR";
    case Level::Warn: return "WARN";
    case Level::Info: return "INFO";
    case Level::Debug: return "DEBUG";
    case Level::Trace: return "TRACE";
  }
  return "?";
}

}  // namespace

void init_from_environment() {
  const char* raw = std::getenv("QUORVEL_LOG");
  const std::string value = raw ? raw : "";
  if (value == "trace") set_level(Level::Trace);
  else if (value == "debug") set_level(Level::Debug);
  else if (value == "info") set_level(Level::Info);
  else if (value == "warn") set_level(Level::Warn);
  else set_level(Level::Error);
}

void set_level(Level level) { current_level.store(level); }

// Levels rise with verbosity, so a message passes when its level is at or below the current one;
// at Info, Error, Warn and Info pass, and Debug and Trace do not.
bool enabled(Level level) { return level <= current_level.load(); }

void write(Level level, std::string_view text) {
  if (!enabled(level)) return;
  std::lock_guard lock(write_mutex);
  // %.*s prints each view by its length, since a string_view need not end in a NUL byte.
  std::fprintf(stderr, "[quorvel %.*s] %.*s\n", static_cast<int>(name_of(level).size()),
               name_of(level).data(), static_cast<int>(text.size()), text.data());
}

}  // namespace quorvel::log
