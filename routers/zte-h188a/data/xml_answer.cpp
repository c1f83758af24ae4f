#include "routers/zte-h188a/data/xml_answer.hpp"

#include <algorithm>
#include <pugixml.hpp>

#include "host/core/ascii.hpp"

namespace quorvel::router::h188a {

namespace {

// Values are taken as written: the router escapes user text inconsistently, so expanding
// references here and again in the callers would decode twice.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_escapes;

bool named(const pugi::xml_node& node, std::string_view name) {
  return node.type() == pugi::node_element && name == node.name();
}

// Every `ParaName` of the subtree immediately followed by a `ParaValue` element.
void collect_params(const pugi::xml_node& root, Params& into) {
  for (auto node = root.first_child(); node;) {
    if (named(node, "ParaName")) {
      const auto next = node.next_sibling();
      if (named(next, "ParaValue")) {
        into.insert_or_assign(std::string(trim(node.text().get())),
                              std::string(trim(next.text().get())));
      }
    } else if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    // Next node in document order without leaving the subtree.
    while (node && !node.next_sibling() && node != root) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

Instance read_instance(const pugi::xml_node& element) {
  Instance instance;
  collect_params(element, instance.params);
  for (const auto& attribute : element.attributes()) {
    instance.attributes.insert_or_assign(attribute.name(), attribute.value());
  }
  return instance;
}

// Walks the subtree of root (root excluded) in document order, calling visit on every element;
// stops when visit answers false.
template <typename Visit>
void walk_elements(const pugi::xml_node& root, Visit&& visit) {
  for (auto node = root.first_child(); node;) {
    if (node.type() == pugi::node_element && !visit(node)) return;
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != root) node = node.parent();
    if (!node || node == root) return;
    node = node.next_sibling();
  }
}

std::vector<Instance> instances_under(const pugi::xml_node& root) {
  std::vector<Instance> found;
  walk_elements(root, [&](const pugi::xml_node& node) {
    if (named(node, "Instance")) found.push_back(read_instance(node));
    return true;
  });
  return found;
}

pugi::xml_node first_element_named(const pugi::xml_node& root, std::string_view name) {
  pugi::xml_node match;
  walk_elements(root, [&](const pugi::xml_node& node) {
    if (!named(node, name)) return true;
    match = node;
    return false;
  });
  return match;
}

// The router writes some user text (a device or network name) into ParaName/ParaValue without
// escaping it, so a name like "Ali<3" would end the XML at that point and every pair after it
// would be lost. The format is flat: a pair's text runs to its own closing tag and never holds
// another element. So each pair's text is taken up to that tag and its stray "<" escaped, which
// lets the parser read every pair. A pair whose closing tag is missing (a cut answer) is left as
// it is, so its text cannot swallow the pairs after it.
std::string escape_stray_markup(std::string_view text) {
  std::string repaired;
  repaired.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find("<Para", at);
    if (open == std::string_view::npos) break;
    std::string_view name;
    for (const std::string_view candidate :
         {std::string_view("ParaName"), std::string_view("ParaValue")}) {
      if (text.substr(open + 1, candidate.size() + 1) == std::string(candidate) + ">") {
        name = candidate;
      }
    }
    if (name.empty()) {
      repaired.append(text.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    const std::size_t contentStart = open + name.size() + 2;
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t end = text.find(close, contentStart);
    repaired.append(text.substr(at, contentStart - at));
    at = contentStart;
    if (end == std::string_view::npos) continue;
    const std::string_view content = text.substr(contentStart, end - contentStart);
    if (content.find("<Para") != std::string_view::npos ||
        content.find("</Instance") != std::string_view::npos ||
        content.find("<!") != std::string_view::npos) {
      // Not this pair's own closing tag, or markup the parser reads (CDATA, a comment): leave the
      // text to the parser as written.
      continue;
    }
    for (const char c : content) {
      if (c == '<') {
        repaired += "&lt;";
      } else {
        repaired += c;
      }
    }
    repaired += close;
    at = end + close.size();
  }
  repaired.append(text.substr(std::min(at, text.size())));
  return repaired;
}

}  // namespace

struct XmlAnswer::Document {
  pugi::xml_document tree;
};

XmlAnswer::XmlAnswer(std::string_view text) : document_(std::make_unique<Document>()) {
  // The result is deliberately ignored: on a syntax error pugixml keeps the tree built so far.
  const std::string repaired = escape_stray_markup(text);
  (void)document_->tree.load_buffer(repaired.data(), repaired.size(), kParseOptions,
                                    pugi::encoding_utf8);
}

XmlAnswer::~XmlAnswer() = default;
XmlAnswer::XmlAnswer(XmlAnswer&&) noexcept = default;
XmlAnswer& XmlAnswer::operator=(XmlAnswer&&) noexcept = default;

Params XmlAnswer::params() const {
  Params params;
  collect_params(document_->tree, params);
  return params;
}

std::vector<Instance> XmlAnswer::instances() const {
  return instances_under(document_->tree);
}

std::optional<Instance> XmlAnswer::first_instance() const {
  const auto element = first_element_named(document_->tree, "Instance");
  if (!element) return std::nullopt;
  return read_instance(element);
}

std::vector<Instance> XmlAnswer::instances_of(std::string_view object_name) const {
  const auto object = first_element_named(document_->tree, object_name);
  if (!object) return {};
  return instances_under(object);
}

std::optional<Instance> XmlAnswer::first_instance_after(std::string_view object_name) const {
  bool objectSeen = false;
  pugi::xml_node match;
  walk_elements(document_->tree, [&](const pugi::xml_node& node) {
    if (!objectSeen) {
      objectSeen = named(node, object_name);
      return true;
    }
    if (!named(node, "Instance")) return true;
    match = node;
    return false;
  });
  if (!match) return std::nullopt;
  return read_instance(match);
}

Params parse_params(std::string_view text) {
  return XmlAnswer(text).params();
}

std::vector<Params> parse_instances(std::string_view text) {
  std::vector<Params> result;
  for (auto& instance : XmlAnswer(text).instances()) result.push_back(std::move(instance.params));
  return result;
}

std::optional<Params> first_instance(std::string_view text) {
  auto instance = XmlAnswer(text).first_instance();
  if (!instance) return std::nullopt;
  return std::move(instance->params);
}

std::vector<Params> instances_of(std::string_view text, std::string_view object_name) {
  std::vector<Params> result;
  for (auto& instance : XmlAnswer(text).instances_of(object_name)) {
    result.push_back(std::move(instance.params));
  }
  return result;
}

Params strip_prefix(const Params& params, std::string_view prefix) {
  Params stripped;
  for (const auto& [name, value] : params) {
    std::string_view key = name;
    if (key.substr(0, prefix.size()) == prefix) key.remove_prefix(prefix.size());
    stripped.insert_or_assign(std::string(key), value);
  }
  return stripped;
}

std::string first_non_empty(const Params& params, std::initializer_list<std::string_view> names) {
  for (const auto name : names) {
    const auto found = params.find(name);
    if (found != params.end() && !found->second.empty()) return found->second;
  }
  return {};
}

std::string value_or(const Params& params, std::string_view name, std::string_view fallback) {
  const auto found = params.find(name);
  if (found != params.end() && !found->second.empty()) return found->second;
  return std::string(fallback);
}

std::optional<std::string> non_empty_value(const Params& params, std::string_view name) {
  const auto found = params.find(name);
  if (found == params.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

bool is_one(const Params& params, std::string_view name) {
  const auto found = params.find(name);
  return found != params.end() && found->second == "1";
}

}  // namespace quorvel::router::h188a
