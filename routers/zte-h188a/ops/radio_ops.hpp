#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "routers/common/form_encoding.hpp"
#include "routers/contract/records.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

// Channels, widths and band steering.
WlanAdvanced getWlanAdvanced(H188aSession& session);
void setWlanAdvanced(H188aSession& session, const WlanAdvanced& settings);

// WPS.
WpsConfig getWpsConfig(H188aSession& session);
void setWpsEnabled(H188aSession& session, bool enabled);
void startWpsPbc(H188aSession& session);
void generateWpsPin(H188aSession& session);

// Pure halves, answer to record and record to form.
[[nodiscard]] WlanAdvanced read_wlan_advanced(std::string_view radiosAnswer,
                                              std::string_view steeringAnswer);
// The form that rewrites one radio, copying what the settings do not change from `radio`.
[[nodiscard]] FormPairs wlan_radio_form(std::string_view radioInstId, const Params& radio,
                                        int channel, const std::optional<std::string>& bandwidth);
[[nodiscard]] WpsConfig read_wps_config(const Params& current);
// One WPS form; `current` is the router's WPS instance (empty when it gave none).
[[nodiscard]] FormPairs wps_form(const Params& current, std::string_view action, std::string enable,
                                 std::string choose);

}  // namespace quorvel::router::h188a::ops
