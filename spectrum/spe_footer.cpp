// SPDX-License-Identifier: MIT
#include "spectrum/spe_footer.h"

#include <charconv>
#include <cmath>
#include <string>

#include "spectrum/iso8601_reading.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw SpectrumError(std::string(name) + ": " + why);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A start tag: its name, its attributes' text, and where its content begins
// (npos when the tag closes itself).
struct StartTag {
  std::string_view name;
  std::string_view attributes;
  std::size_t contentStart = std::string_view::npos;
};

bool EndsName(char c) { return IsSpace(c) || c == '>' || c == '/'; }

// The start tag at `at` (a '<'); false for an end tag, a comment, a
// declaration, or a tag that is not closed.
bool StartTagAt(std::string_view xml, std::size_t at, StartTag& found) {
  std::size_t after = at + 1;
  if (after >= xml.size() || xml[after] == '/' || xml[after] == '!' || xml[after] == '?') return false;
  while (after < xml.size() && !EndsName(xml[after])) ++after;
  const std::size_t end = xml.find('>', after);
  if (end == std::string_view::npos || after == at + 1) return false;
  const bool selfClosing = xml[end - 1] == '/';
  found.name = xml.substr(at + 1, after - at - 1);
  found.attributes = xml.substr(after, end - after - (selfClosing ? 1 : 0));
  found.contentStart = selfClosing ? std::string_view::npos : end + 1;
  return true;
}

// The next start tag named exactly `tag` at or after `from` ("<Wavelength"
// does not match "<WavelengthMapping"); npos when there is none.
std::size_t FindStartTag(std::string_view xml, std::string_view tag, std::size_t from, StartTag& found) {
  const std::string open = "<" + std::string(tag);
  for (std::size_t at = xml.find(open, from); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    const std::size_t after = at + open.size();
    if (after >= xml.size()) break;
    if (!EndsName(xml[after])) continue;
    if (StartTagAt(xml, at, found)) return at;
  }
  return std::string_view::npos;
}

// The text inside the element `tag` whose start tag `found` is; empty for a
// self-closing or unclosed one.
std::string_view Content(std::string_view xml, std::string_view tag, const StartTag& found) {
  if (found.contentStart == std::string_view::npos) return {};
  const std::size_t close = xml.find("</" + std::string(tag) + ">", found.contentStart);
  if (close == std::string_view::npos) return {};
  return xml.substr(found.contentStart, close - found.contentStart);
}

// The value of attribute `key` in a start tag's text; false when absent.
bool Attribute(std::string_view attributes, std::string_view key, std::string_view& value) {
  for (std::size_t at = attributes.find(key); at != std::string_view::npos; at = attributes.find(key, at + 1)) {
    if (at == 0 || !IsSpace(attributes[at - 1])) continue;
    std::size_t i = at + key.size();
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    if (i >= attributes.size() || attributes[i] != '=') continue;
    ++i;
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) continue;
    const std::size_t close = attributes.find(attributes[i], i + 1);
    if (close == std::string_view::npos) return false;
    value = attributes.substr(i + 1, close - i - 1);
    return true;
  }
  return false;
}

std::string_view AttributeOr(std::string_view attributes, std::string_view key) {
  std::string_view value;
  return Attribute(attributes, key, value) ? value : std::string_view{};
}

std::uint64_t Count(std::string_view text, std::string_view what, std::string_view name) {
  text = Trimmed(text);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    Fail(name, std::string(what) + " '" + std::string(text.substr(0, 40)) + "' is not a count");
  return value;
}

std::optional<std::uint64_t> CountAttribute(std::string_view attributes, std::string_view key, std::string_view tag,
                                            std::string_view name) {
  std::string_view text;
  if (!Attribute(attributes, key, text)) return std::nullopt;
  return Count(text, std::string(tag) + " " + std::string(key), name);
}

// A finite number, or nullopt: for values that only add to a spectrum
// (exposure, laser), which a file that garbles them still gives.
std::optional<double> Number(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::vector<std::uint64_t> CountList(std::string_view text, std::string_view what, std::string_view name) {
  std::vector<std::uint64_t> values;
  while (!Trimmed(text).empty()) {
    const std::size_t comma = text.find(',');
    values.push_back(Count(text.substr(0, comma), what, name));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

void ReadWavelengths(std::string_view xml, SpeFooter& footer, std::string_view name) {
  StartTag tag;
  // The list counts only inside <WavelengthMapping>, whose other children
  // (such as <WavelengthError>) share its name's prefix.
  if (FindStartTag(xml, "WavelengthMapping", 0, tag) == std::string_view::npos) return;
  if (const std::optional<double> laser = Number(AttributeOr(tag.attributes, "laserWavelength")); laser && *laser > 0)
    footer.laserNm = *laser;
  if (tag.contentStart == std::string_view::npos) return;
  const std::string_view inside = xml.substr(0, xml.find("</WavelengthMapping>", tag.contentStart));
  if (FindStartTag(inside, "Wavelength", tag.contentStart, tag) == std::string_view::npos ||
      tag.contentStart == std::string_view::npos)
    return;
  const std::size_t close = inside.find("</Wavelength>", tag.contentStart);
  if (close == std::string_view::npos) Fail(name, "<Wavelength> in the XML footer is not closed");
  footer.wavelengthList = inside.substr(tag.contentStart, close - tag.contentStart);
}

void ReadSensorMappings(std::string_view xml, SpeFooter& footer, std::string_view name) {
  StartTag tag;
  for (std::size_t at = FindStartTag(xml, "SensorMapping", 0, tag); at != std::string_view::npos;
       at = FindStartTag(xml, "SensorMapping", at + 1, tag)) {
    SpeSensorMapping mapping;
    mapping.id = CountAttribute(tag.attributes, "id", "SensorMapping", name).value_or(0);
    mapping.x = CountAttribute(tag.attributes, "x", "SensorMapping", name).value_or(0);
    mapping.width = CountAttribute(tag.attributes, "width", "SensorMapping", name).value_or(0);
    mapping.xBinning = CountAttribute(tag.attributes, "xBinning", "SensorMapping", name).value_or(1);
    footer.sensorMappings.push_back(mapping);
  }
}

// The frame's <DataBlock> and the region blocks that follow it inside
// <DataFormat>.
void ReadDataFormat(std::string_view xml, SpeFooter& footer, std::string_view name) {
  StartTag tag;
  std::size_t frame = std::string_view::npos;
  for (std::size_t at = FindStartTag(xml, "DataBlock", 0, tag); at != std::string_view::npos;
       at = FindStartTag(xml, "DataBlock", at + 1, tag)) {
    if (AttributeOr(tag.attributes, "type") != "Frame") continue;
    footer.frameStride = CountAttribute(tag.attributes, "stride", "DataBlock", name).value_or(0);
    footer.frameSize = CountAttribute(tag.attributes, "size", "DataBlock", name);
    frame = at;
    break;
  }
  if (frame == std::string_view::npos) return;
  const std::string_view format = xml.substr(0, xml.find("</DataFormat>", frame));
  for (std::size_t at = FindStartTag(format, "DataBlock", frame + 1, tag); at != std::string_view::npos;
       at = FindStartTag(format, "DataBlock", at + 1, tag)) {
    if (AttributeOr(tag.attributes, "type") != "Region") continue;
    SpeRegion region;
    region.width = CountAttribute(tag.attributes, "width", "Region DataBlock", name).value_or(0);
    region.height = CountAttribute(tag.attributes, "height", "Region DataBlock", name).value_or(0);
    region.size = CountAttribute(tag.attributes, "size", "Region DataBlock", name);
    region.calibrations = CountList(AttributeOr(tag.attributes, "calibrations"), "Region DataBlock calibrations", name);
    footer.regions.push_back(std::move(region));
  }
}

// What is stored after each frame, in order: every element inside
// <MetaFormat> that has a bit depth (LightField nests them in a
// <MetaBlock>).
void ReadMetaFormat(std::string_view xml, SpeFooter& footer, std::string_view name) {
  StartTag tag;
  const std::size_t start = FindStartTag(xml, "MetaFormat", 0, tag);
  if (start == std::string_view::npos || tag.contentStart == std::string_view::npos) return;
  const std::string_view format = xml.substr(0, xml.find("</MetaFormat>", tag.contentStart));
  for (std::size_t at = format.find('<', tag.contentStart); at != std::string_view::npos;
       at = format.find('<', at + 1)) {
    if (!StartTagAt(format, at, tag)) continue;
    const std::optional<std::uint64_t> bits = CountAttribute(tag.attributes, "bitDepth", tag.name, name);
    if (!bits) continue;
    SpeMetaEntry entry;
    entry.kind = std::string(tag.name == "MetaBlock" ? AttributeOr(tag.attributes, "type") : tag.name);
    entry.event = std::string(AttributeOr(tag.attributes, "event"));
    entry.bitDepth = *bits;
    entry.resolution = CountAttribute(tag.attributes, "resolution", tag.name, name).value_or(0);
    if (entry.kind == "TimeStamp" && entry.event == "ExposureStarted" && !footer.started)
      footer.started = ReadIso8601(Trimmed(AttributeOr(tag.attributes, "absoluteTime")));
    footer.meta.push_back(std::move(entry));
  }
}

void ReadExperiment(std::string_view xml, SpeFooter& footer) {
  StartTag tag;
  if (!footer.started && FindStartTag(xml, "Origin", 0, tag) != std::string_view::npos)
    footer.started = ReadIso8601(Trimmed(AttributeOr(tag.attributes, "created")));
  // The camera's exposure, in ms.
  if (FindStartTag(xml, "ShutterTiming", 0, tag) != std::string_view::npos) {
    const std::string_view timing = Content(xml, "ShutterTiming", tag);
    if (FindStartTag(timing, "ExposureTime", 0, tag) != std::string_view::npos)
      if (const std::optional<double> ms = Number(Content(timing, "ExposureTime", tag)); ms && *ms >= 0)
        footer.exposureS = *ms / 1000;
  }
  if (footer.laserNm == 0 && FindStartTag(xml, "LaserLine", 0, tag) != std::string_view::npos)
    if (const std::optional<double> laser = Number(Content(xml, "LaserLine", tag)); laser && *laser > 0)
      footer.laserNm = *laser;
}

}  // namespace

SpeFooter ReadSpeFooter(std::string_view xml, std::string_view name) {
  SpeFooter footer;
  ReadWavelengths(xml, footer, name);
  ReadSensorMappings(xml, footer, name);
  ReadDataFormat(xml, footer, name);
  ReadMetaFormat(xml, footer, name);
  ReadExperiment(xml, footer);
  return footer;
}

std::vector<double> SpeWavelengthList(std::string_view text, std::string_view name) {
  std::vector<double> values;
  text = Trimmed(text);
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view field = Trimmed(text.substr(0, comma));
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size() || !std::isfinite(value))
      Fail(name, "<Wavelength> value " + std::to_string(values.size() + 1) + " '" + std::string(field.substr(0, 40)) +
                     "' is not a number");
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    text = Trimmed(text.substr(comma + 1));
  }
  return values;
}

}  // namespace kalvet
