#include "engine/io/PlistCodec.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace eng {

namespace {

constexpr const char* kDoctype =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// Thrown by the helpers below and caught in parse(), so callers of the codec do not meet it.
struct ParseError {
  std::string reason;
};

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Text content of a leaf element; a child element there is an error.
std::string textOf(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      // Plain text and CDATA arrive as separate nodes, so text that mixes them is joined from
      // several children.
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      throw ParseError{std::string("element <") + child.name() + "> inside <" + node.name() + ">"};
    }
  }
  return text;
}

int64_t parseInteger(const std::string& raw) {
  const std::string text(trimmed(raw));
  if (text.empty()) throw ParseError{"empty <integer>"};
  // strtoll() sets errno on overflow but does not clear it on success, so an ERANGE left from
  // earlier would reject a good number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Parsing must reach the terminator: "12" passes, while "12abc" and "0x1F" stop at a letter and
  // are refused.
  if (*end != '\0') throw ParseError{"bad <integer> text \"" + text + "\""};
  // 9223372036854775808, one above the largest 64-bit value, is refused here; strtoll() itself
  // would return the clamped maximum.
  if (errno == ERANGE) throw ParseError{"<integer> out of range \"" + text + "\""};
  return value;
}

double parseReal(const std::string& raw) {
  const std::string text(trimmed(raw));
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // For empty text, end already points at the terminator, so only the explicit test catches it.
  if (text.empty() || *end != '\0') throw ParseError{"bad <real> text \"" + text + "\""};
  return value;
}

// Element children of a container; non-blank text there is an error.
std::vector<pugi::xml_node> elementsOf(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> elements;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element) {
      elements.push_back(child);
    } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
               !isBlank(child.value())) {
      throw ParseError{std::string("text inside <") + node.name() + ">"};
    }
  }
  return elements;
}

Value parseNode(const pugi::xml_node& node, int depth) {
  // The root has depth 1, so 64 levels pass and an element at level 65 is refused, which bounds
  // the recursion.
  if (depth > Files::kMaxPlistDepth) throw ParseError{"nesting too deep"};
  const std::string_view name = node.name();
  if (name == "dict") {
    ValueDict dict;
    const auto elements = elementsOf(node);
    // Keys and values alternate, hence the step of two. The three children key, integer, key fail
    // at i = 2, because i + 1 = 3 reaches the size.
    for (size_t i = 0; i < elements.size(); i += 2) {
      if (std::string_view(elements[i].name()) != "key")
        throw ParseError{std::string("<") + elements[i].name() + "> where <key> belongs"};
      if (i + 1 >= elements.size()) throw ParseError{"<key> without a value"};
      // A repeated key overwrites the earlier value.
      dict[textOf(elements[i])] = parseNode(elements[i + 1], depth + 1);
    }
    return Value(std::move(dict));
  }
  if (name == "array") {
    ValueList list;
    for (const pugi::xml_node& child : elementsOf(node)) list.push_back(parseNode(child, depth + 1));
    return Value(std::move(list));
  }
  if (name == "string" || name == "date") return Value(textOf(node));
  if (name == "data") {
    std::string text = textOf(node);
    // Line breaks and indentation inside the element are only layout. The rest of the text is kept
    // as it stands, not decoded.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    return Value(std::move(text));
  }
  if (name == "integer") return Value(parseInteger(textOf(node)));
  if (name == "real") return Value(parseReal(textOf(node)));
  if (name == "true" || name == "false") {
    if (!isBlank(textOf(node))) throw ParseError{std::string("text inside <") + node.name() + ">"};
    return Value(name == "true");
  }
  throw ParseError{"unknown element <" + std::string(name) + ">"};
}

// XML 1.0 can hold tab, line feed, carriage return and every code point from U+0020 but the
// surrogates, U+FFFE and U+FFFF.
bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence at text[at] and its code point; 0 when the bytes
// there are no such sequence (overlong forms and surrogates included).
size_t utf8SequenceAt(std::string_view text, size_t at, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) return code = lead, 1;
  // The lead byte gives the length and the top bits: for C3 A9 the code starts as 3, and the
  // second byte makes it (3 << 6) \| 0x29 = 0xE9. C0 and C1 are left out because they could only
  // start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, minimum = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, minimum = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, minimum = 0x10000;
  else return 0;
  // A sequence cut off by the end of the text must stop here, before the loop reads past it.
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // The minimum catches overlong forms that the lead byte lets through: E0 80 80 decodes to 0,
  // below 0x800.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Text as XML 1.0 can carry it: bytes that are not UTF-8 become U+FFFD, characters XML cannot
// hold at all (control characters, NUL) are dropped.
std::string xmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = utf8SequenceAt(text, at, code);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid character right after a bad byte is kept; two stray
      // bytes give two replacement characters.
      ++at;
      continue;
    }
    if (isXmlChar(code)) out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

// A dictionary's entries under their keys as XML carries them, each key once and in order. Keys that
// clean to the same text would read back as one entry, the last written winning; the entry whose key
// needed no cleaning wins, else the first in order.
std::map<std::string, const Value*> writtenEntries(const ValueDict& dict) {
  std::map<std::string, const Value*> entries;
  for (const auto& [key, item] : dict) {
    std::string written = xmlText(key);
    const bool exact = written == key;
    const auto [at, added] = entries.try_emplace(std::move(written), &item);
    if (!added && exact) at->second = &item;
  }
  return entries;
}

// Every type but Dict maps to array, so the root type passed to parse() has to be Dict or List.
const char* typeName(Value::Type type) { return type == Value::Type::Dict ? "dict" : "array"; }

void writeNode(pugi::xml_node parent, const Value& value) {
  switch (value.type()) {
    case Value::Type::Null: parent.append_child("string"); break;
    case Value::Type::Bool: parent.append_child(value.asBool() ? "true" : "false"); break;
    case Value::Type::Int:
      parent.append_child("integer").text().set(value.asString().c_str());
      break;
    case Value::Type::Float:
    case Value::Type::Double:
      parent.append_child("real").text().set(value.asString().c_str());
      break;
    case Value::Type::String: {
      pugi::xml_node node = parent.append_child("string");
      const std::string text = xmlText(value.asString());
      if (!text.empty()) node.text().set(text.c_str());
      break;
    }
    case Value::Type::Dict: {
      pugi::xml_node node = parent.append_child("dict");
      for (const auto& [key, item] : writtenEntries(value.asDict())) {
        node.append_child("key").text().set(key.c_str());
        writeNode(node, *item);
      }
      break;
    }
    case Value::Type::List: {
      pugi::xml_node node = parent.append_child("array");
      for (const Value& item : value.asList()) writeNode(node, item);
      break;
    }
  }
}

}  // namespace

Value PlistCodec::parse(std::string_view xml, Value::Type rootType, const std::string& where) {
  try {
    // Checked here as well as in Files::readPlistText(), because text given to plistFromString()
    // does not pass through that function.
    if (xml.size() > Files::kMaxPlistBytes) throw ParseError{"too large"};
    pugi::xml_document doc;
    // By default pugixml drops text made only of whitespace. The extra option keeps it when it is
    // the sole child, so a string of one space survives; elementsOf() ignores such blanks in
    // containers.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options);
    if (!result) throw ParseError{std::string("not XML (") + result.description() + ")"};
    const pugi::xml_node plist = doc.document_element();
    if (std::string_view(plist.name()) != "plist") throw ParseError{"no <plist> root"};
    const auto elements = elementsOf(plist);
    if (elements.size() != 1) throw ParseError{"<plist> must hold one value"};
    if (std::string_view(elements[0].name()) != typeName(rootType))
      throw ParseError{std::string("root is not <") + typeName(rootType) + ">"};
    return parseNode(elements[0], 1);
  } catch (const ParseError& error) {
    log("Files: bad property list %s: %s", where.c_str(), error.reason.c_str());
  } catch (const std::bad_alloc&) {
    log("Files: bad property list %s: out of memory", where.c_str());
  }
  return Value();
}

std::string PlistCodec::write(const Value& root) {
  pugi::xml_document doc;
  // With a declaration node in the document, save() adds none of its own.
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_doctype).set_value(kDoctype);
  pugi::xml_node plist = doc.append_child("plist");
  plist.append_attribute("version") = "1.0";
  writeNode(plist, root);
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
  // XML readers turn a raw carriage return into a line feed; keep it as a character reference.
  std::string text = out.str();
  // The replacement holds no carriage return, so searching again from the same position cannot
  // loop.
  for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at))
    text.replace(at, 1, "&#13;");
  return text;
}

}  // namespace eng
