// Device identity, DSL line, reboot, admin idle logout, clock and the admin account.
#include <charconv>
#include <ctime>
#include <iterator>

#include "sim/zte-h188a/h188a_tags.hpp"
#include "sim/zte-h188a/h188a_validate.hpp"

namespace quorvel::sim::h188a {

namespace {

// The manufacturer field is a fixed literal; every other identity value comes from s.firmware.
std::vector<XmlObject> read_identity(const H188aState& s, const FormPairs&) {
  const FirmwareIdentity& f = s.firmware;
  return {{"OBJ_DEVINFO_ID",
           {{{"_InstID", "IGD"},
             {"ManuFacturer", "ZTE"},
             {"ModelName", f.model_name},
             {"SerialNumber", f.serial_number},
             {"HardwareVer", f.hardware_version},
             {"SoftwareVer", f.software_version},
             {"BootVer", f.boot_version}}}}};
}

// The step of the line's wander at read n: a short repeating walk around 0, so the figures stay
// believable however often the line is read.
int line_wander(int reads) {
  // Eight steps between -3 and +3, so a parameter never strays more than three units from its
  // stored value on any read.
  static constexpr int kWalk[] = {0, 2, -1, 3, -2, 1, -3, 1};
  // The read count wraps every eight reads: read 9 uses index 1, a step of +2.
  return kWalk[reads % static_cast<int>(std::size(kWalk))];
}

// A line parameter as answered at read `reads`: rates move by tens of kbit/s, margins,
// attenuation and power by tenths, and the error counters only ever grow.
std::string wandered(const std::string& name, const std::string& value, int reads) {
  long long number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Text that is not an entire base-10 integer, such as "12.5" or an empty string, comes back
  // unchanged, and so does every parameter on read 0, which shows the stored figures.
  if (error != std::errc() || end != value.data() + value.size() || reads == 0) return value;
  const int step = line_wander(reads);
  // Rates move 37 units per step: at read 3 (step +3) a rate of 1000 is reported as 1111.
  if (name.ends_with("_current_rate")) return std::to_string(number + step * 37);
  if (name.ends_with("_noise_margin") || name.ends_with("_attenuation")) {
    return std::to_string(number + step);
  }
  // Integer division truncates toward zero, so steps of -1 and +1 leave power unchanged and a step
  // of +3 adds 1.
  if (name.ends_with("_power")) return std::to_string(number + step / 2);
  // The counters grow with the read count, not with the walk: at read 7, CRC counters gain 2 and
  // Fec_errors gains 49.
  if (name.ends_with("Crc_errors")) return std::to_string(number + reads / 3);
  if (name == "Fec_errors") return std::to_string(number + reads * 7);
  return value;
}

std::vector<XmlObject> read_dsl(const H188aState& s, const FormPairs&) {
  // The stored order of s.dsl is kept, after the fixed instance id. s.dsl_reads is only read here;
  // it is advanced by the extra callback in system_tag_handlers.
  Params line = {{"_InstID", "IGD.WD1.DSLIF1"}};
  for (const auto& [name, value] : s.dsl)
    line.emplace_back(name, wandered(name, value, s.dsl_reads));
  return {{"OBJ_DSLINTERFACE_ID", {line}}};
}

PostOutcome post_restart(H188aState& s, const PostContext& ctx) {
  if (field(ctx.form, "IF_ACTION") != "Restart") {
    return PostOutcome::unknown_action(field(ctx.form, "IF_ACTION"));
  }
  // The counter is bumped before the outcome is built, so every accepted restart is counted. The
  // reboot itself is signalled through outcome.reboots.
  ++s.reboot_count;
  PostOutcome outcome;
  outcome.reboots = true;
  return outcome;
}

std::vector<XmlObject> read_idle_timeout(const H188aState& s, const FormPairs&) {
  return {{"OBJ_WEBLOGINTIMEOUT_ID",
           {{{"_InstID", "IGD"}, {"Timeout", std::to_string(s.idle_timeout_minutes)}}}}};
}

PostOutcome post_idle_timeout(H188aState& s, const PostContext& ctx) {
  if (field(ctx.form, "IF_ACTION") != "Apply") {
    return PostOutcome::unknown_action(field(ctx.form, "IF_ACTION"));
  }
  // Idle logout is bounded by parse_int to 1 through 120 minutes; the value is narrowed to int
  // only after that bound holds.
  const auto minutes = parse_int(field(ctx.form, "Timeout"), 1, 120);
  if (!minutes) return PostOutcome::invalid("Timeout");
  s.idle_timeout_minutes = static_cast<int>(*minutes);
  return PostOutcome::ok();
}

std::string local_time_text() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills the broken-down time in UTC. The result is 19 characters, which fits the
  // 32-byte buffer with its terminator.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text;
}

std::vector<XmlObject> read_sntp(const H188aState& s, const FormPairs&) {
  const SntpSettings& n = s.sntp;
  // Enable is always reported as "1". Servers are numbered NtpServer1 upward in list order, and
  // every key later gets the OBJ_SNTP_ID. prefix.
  Params clock = {{"_OBJ_InstID", "IGD"}, {"Enable", "1"}};
  for (size_t i = 0; i < n.servers.size(); ++i) {
    clock.emplace_back("NtpServer" + std::to_string(i + 1), n.servers[i]);
  }
  clock.insert(clock.end(), {{"ZoneIndex", std::to_string(n.zone_index)},
                             {"PollTimeInterval", std::to_string(n.poll_interval_seconds)},
                             {"CurrentLocalTime", local_time_text()},
                             {"Dscp", n.dscp},
                             {"DaylightSavingsUsed", n.daylight_saving ? "1" : "0"}});
  return {{"OBJ_SNTP_ID", {with_prefix("OBJ_SNTP_ID.", clock)}}};
}

// The clock itself follows the time servers; a posted CurrentLocalTime is not taken.
PostOutcome post_sntp(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  if (field(f, "OBJ_SNTP_ID._OBJ_InstID") != "IGD") {
    return PostOutcome::not_found("OBJ_SNTP_ID._OBJ_InstID");
  }
  // Five server slots are always read. A slot absent from the form becomes empty, and all five
  // replace the stored list together.
  std::array<std::string, 5> servers;
  for (size_t i = 0; i < servers.size(); ++i) {
    const std::string name = "OBJ_SNTP_ID.NtpServer" + std::to_string(i + 1);
    servers[i] = field(f, name);
    // An empty slot is allowed. Any other entry must be at most 64 characters and pass is_host.
    if (!servers[i].empty() && (servers[i].size() > 64 || !is_host(servers[i]))) {
      return PostOutcome::invalid(name);
    }
  }
  const auto zone = parse_int(field(f, "OBJ_SNTP_ID.ZoneIndex"), 0, 127);
  if (!zone) return PostOutcome::invalid("OBJ_SNTP_ID.ZoneIndex");
  const auto poll = parse_int(field(f, "OBJ_SNTP_ID.PollTimeInterval"), 60, 2592000);
  if (!poll) return PostOutcome::invalid("OBJ_SNTP_ID.PollTimeInterval");
  const std::string dscp = field(f, "OBJ_SNTP_ID.Dscp");
  // DSCP may be blank. When it is not, it must fall between 0 and 63.
  if (!dscp.empty() && !parse_int(dscp, 0, 63)) return PostOutcome::invalid("OBJ_SNTP_ID.Dscp");

  SntpSettings& n = s.sntp;
  // Only validated fields are written. daylight_saving is never changed by this form, and nothing
  // here touches the clock.
  n.servers = servers;
  n.zone_index = static_cast<int>(*zone);
  n.poll_interval_seconds = *poll;
  n.dscp = dscp;
  return PostOutcome::ok();
}

// Both passwords arrive in the random-mode field cipher; the new one takes effect at once and
// the administrator is signed out.
PostOutcome post_account(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  // The account name must appear both as Username and as the instance id, and both must equal the
  // current admin name.
  if (field(f, "Username") != s.admin_username || field(f, "_InstID") != s.admin_username) {
    return PostOutcome::not_found("Username");
  }
  if (field(f, "Right") != "admin") return PostOutcome::invalid("Right");
  // Both passwords are opened with one key taken from the request context; if that key cannot be
  // recovered, the whole form fails under "encode".
  const auto key = unseal_random_key(ctx);
  if (!key) return PostOutcome::invalid("encode");
  const auto old_password = field_decrypt(field(f, "Password"), *key);
  // An empty Password field is refused even when it decrypts.
  if (!old_password || field(f, "Password").empty()) return PostOutcome::invalid("Password");
  // A wrong old password gets its own refusal with the wrong-password error id and message, not a
  // generic invalid field.
  if (*old_password != s.admin_password) {
    return PostOutcome::refuse(error_id::kWrongPassword, "PasswordErr", "Password",
                               "The old password is incorrect");
  }
  const auto new_password = field_decrypt(field(f, "NewPassword"), *key);
  // The new password must decrypt to 1 through 64 printable ASCII characters.
  if (!new_password || !is_printable_ascii(*new_password, 1, 64)) {
    return PostOutcome::invalid("NewPassword");
  }
  s.admin_password = *new_password;
  // The outcome is built by hand with ends_session set, in place of ok(), so the caller can sign
  // the administrator out after the change.
  PostOutcome outcome;
  outcome.ends_session = true;
  return outcome;
}

}  // namespace

std::vector<TagHandler> system_tag_handlers() {
  return {
      {"menuData", "devmgr_statusmgr_lua.lua", read_identity, nullptr},
      {"menuData", "dsl_interface_status_lua.lua", read_dsl, nullptr,
       [](H188aState& s) { ++s.dsl_reads; }},
      {"menuData", "devmgr_restartmgr_lua.lua", nullptr, post_restart},
      {"menuData", "web_login_timeout_lua.lua", read_idle_timeout, post_idle_timeout},
      {"menuData", "sntp_m.lua", read_sntp, post_sntp},
      {"menuData", "devauth_accountmgr_lua.lua", nullptr, post_account},
  };
}

}  // namespace quorvel::sim::h188a
