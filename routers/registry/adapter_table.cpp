/*
 * Builds the one table of adapter models in a fixed order, and answers lookups and the list the
 * interface shows. Families with a built protocol add their own rows. Every other model gets a
 * scaffold row, whose factory opens an adapter that only reports the recognised model. The table
 * is built on first use and kept for the process, so row pointers handed out by lookup stay valid.
 * Its order is also the order in which detection tries fingerprints.
 */
#include "routers/registry/adapter_table.hpp"

#include <algorithm>
#include <memory>

#include "routers/contract/adapter_scaffold.hpp"
#include "routers/huawei-hg6xx/hg6xx_family.hpp"
#include "routers/huawei-hg8145/hg8145_family.hpp"
#include "routers/openwrt-luci/openwrt_family.hpp"
#include "routers/zte-fxxx/zte_fxxx_family.hpp"
#include "routers/zte-h188a/h188a_family.hpp"

namespace quorvel::router {
namespace {

using Pattern = PagePattern;

// Models whose protocol is not built yet still open: every operation then tells the user which
// model was recognised and where its status is kept.
AdapterFactory scaffold_factory(AdapterMeta meta) {
  // The factory ignores the address and context it is given; each call makes a new scaffold
  // holding its own copy of the captured meta.
  return [meta = std::move(meta)](const std::string&, const AdapterContext&) {
    return std::make_unique<AdapterScaffold>(meta);
  };
}

AdapterDescriptor scaffold_row(std::string id, std::string vendor, std::string model,
                               std::string shortName, PageFingerprint fingerprint) {
  // The meta copies id, vendor and model here, before the descriptor below moves them out;
  // building the factory after those moves would read moved-from strings.
  AdapterFactory factory = scaffold_factory(AdapterMeta{id, vendor, model});
  return AdapterDescriptor{std::move(id),          std::move(vendor),      std::move(model),
                           std::move(shortName),   std::move(fingerprint), std::move(factory),
                           AdapterStatus::scaffold};
}

// Row order is detection priority: a page that more than one fingerprint matches goes to the
// earlier row, so moving a row can change which model a page is taken for.
std::vector<AdapterDescriptor> build_table() {
  std::vector<AdapterDescriptor> rows;
  rows.push_back(h188a::descriptor());
  rows.push_back(zte_fxxx::descriptor());
  rows.push_back(hg8145::descriptor());
  rows.push_back(hg6xx::descriptor(hg6xx::Member::echolife));
  rows.push_back(hg6xx::descriptor(hg6xx::Member::optixstar));
  rows.push_back(hg6xx::descriptor(hg6xx::Member::hg6xx));
  rows.push_back(hg6xx::descriptor(hg6xx::Member::dg8045));
  // A fingerprint holds when any of its patterns does: here a page matches if it contains either
  // model text, or both texts of the all() pattern.
  rows.push_back(scaffold_row("nokia-g2425", "Nokia", "G-2425G-A (Etisalat FTTH newer installs)",
                              "G-2425G-A", {"g-2425g", "g2425g", Pattern::all({"nokia", "ont"})}));
  rows.push_back(scaffold_row(
      "huawei-b-series", "Huawei", "B-series CPE (B311/B315/B525/B535 \u2014 4G CAT4-7)",
      "B-series 4G", {"b311", "b315s", "b525s", "b535", Pattern::all({"huawei", "lte router"})}));
  rows.push_back(scaffold_row(
      "huawei-h-series", "Huawei", "H-series 5G CPE Pro (H112-370 / H138-380)", "H-series 5G",
      {"h112-370", "h138-380", "h155", "5g cpe pro", Pattern::all({"huawei", "5g cpe"})}));
  rows.push_back(scaffold_row(
      "zte-mc-series", "ZTE", "MC-series 5G CPE (MC801A / MC888 \u2014 WE Space)", "MC801A / MC888",
      {"mc801a", "mc888", Pattern::all({"zte", "goform_set_cmd_process"})}));
  rows.push_back(scaffold_row("zte-mf-series", "ZTE",
                              "MF-series 4G+ CPE (MF286C/D \u2014 Vodafone Home)",
                              "MF286C / MF286D", {"mf286", "mf283", "mf287"}));
  rows.push_back(scaffold_row(
      "tplink-archer-vr", "TP-Link", "Archer VR300 / VR400 / VR600 / VR2100 (retail VDSL2)",
      "Archer VR", {"archer vr", "vr300", "vr400", "vr2100", Pattern::all({"tp-link", "vdsl"})}));
  rows.push_back(scaffold_row("tplink-td-w8961n", "TP-Link",
                              "TD-W8961N / TD-8616 (retail ADSL legacy)", "TD-W8961N",
                              {"td-w8961n", "td-8616", Pattern::all({"tp-link", "adsl"})}));
  rows.push_back(scaffold_row("huawei-hg531", "Huawei", "HG531 V1 (Vodafone Egypt legacy ADSL2+)",
                              "HG531 V1", {"hg531"}));
  // The third text is written as numeric references, so it matches the page as sent; detection
  // tests that undecoded copy as well as the decoded one.
  rows.push_back(scaffold_row("zte-h168n", "ZTE", "ZXHN H168N (WE Egypt legacy VDSL)", "H168N",
                              {"zxhn h168", "h168n", "&#72;&#49;&#54;&#56;&#78;"}));
  rows.push_back(scaffold_row("zte-h108n", "ZTE", "ZXHN H108N (legacy ADSL2+)", "H108N",
                              {"zxhn h108", "h108n"}));
  // The only pattern needs its first text plus either of the two in braces: first and second
  // together match, and so do first and third.
  rows.push_back(scaffold_row("zyxel-vmg", "Zyxel", "VMG3625-T50 / VMG8825-T50 (VDSL2 gateway)",
                              "VMG3625", {Pattern::all({"zyxel", {"vmg", "login"}})}));
  rows.push_back(scaffold_row("dlink-dsl-2750u", "D-Link", "DSL-2750U (retail ADSL2+)", "DSL-2750U",
                              {"dsl-2750u", "dsl 2750u", Pattern::all({"d-link", "2750"})}));
  rows.push_back(hg6xx::descriptor(hg6xx::Member::dn8245v));
  rows.push_back(
      scaffold_row("totolink-nd300", "TOTOLINK", "ND300 (ADSL2+ wireless)", "ND300", {"nd300"}));
  rows.push_back(scaffold_row("tplink-td-w9960", "TP-Link", "TD-W9960 (VDSL/ADSL)", "TD-W9960",
                              {"td-w9960", "w9960"}));
  rows.push_back(
      scaffold_row("tplink-vn020f3", "TP-Link", "VN020-F3 (Egypt VDSL)", "VN020-F3", {"vn020"}));
  rows.push_back(openwrt::descriptor());
  return rows;
}

}  // namespace

const std::vector<AdapterDescriptor>& adapter_table() {
  // A function-local static is initialised once, on the first call, even when callers race; every
  // later call shares the same vector.
  static const std::vector<AdapterDescriptor> rows = build_table();
  return rows;
}

const AdapterDescriptor* find_descriptor(std::string_view id) {
  const auto& rows = adapter_table();
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [id](const AdapterDescriptor& r) { return r.id == id; });
  // The pointer is into the static table and stays valid for the life of the process; an unknown
  // id gives null.
  return row == rows.end() ? nullptr : &*row;
}

// Only the four display fields go out; fingerprints, factories and status stay out of the JSON.
Json adapter_rows_json() {
  Json rows = Json::array();
  for (const auto& row : adapter_table()) {
    rows.push_back({{"id", row.id},
                    {"vendor", row.vendor},
                    {"model", row.model},
                    {"shortName", row.shortName}});
  }
  return rows;
}

}  // namespace quorvel::router
