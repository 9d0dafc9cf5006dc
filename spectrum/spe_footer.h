// SPDX-License-Identifier: MIT
// The elements of an SPE 3.0 XML footer that a spectrum needs: the layout of
// a frame (its regions, the metadata after it), the calibration's
// <Wavelength> list (one value per sensor column), each region's
// <SensorMapping>, and when and how long the exposure was. A tolerant scan,
// not an XML parser: element names are matched exactly, everything else
// (other elements, non-ASCII text) is passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spectrum/acquisition_time.h"

namespace kalvet {

struct SpeSensorMapping {
  std::uint64_t id = 0;  // 0 when not given
  std::uint64_t x = 0;   // first sensor column, from 0
  std::uint64_t width = 0;
  std::uint64_t xBinning = 1;
};

// A region of every frame (<DataBlock type="Region">), stored after the
// frame's earlier regions.
struct SpeRegion {
  std::uint64_t width = 0;  // stored pixels
  std::uint64_t height = 0;
  std::optional<std::uint64_t> size;        // bytes, where given
  std::vector<std::uint64_t> calibrations;  // ids of its SensorMapping (and others)
};

// One entry of the metadata written after each frame (<MetaFormat>), in the
// order they are stored.
struct SpeMetaEntry {
  std::string kind;   // "TimeStamp", "FrameTrackingNumber", "GateTracking", ...
  std::string event;  // for a TimeStamp: "ExposureStarted", "ExposureEnded"
  std::uint64_t bitDepth = 0;
  std::uint64_t resolution = 0;  // a TimeStamp's ticks per second; 0 when not given
};

struct SpeFooter {
  // The <Wavelength> list's text (nm per sensor column, comma-separated),
  // a view into the footer; empty when absent. Read with SpeWavelengthList
  // where wavelengths are asked for.
  std::string_view wavelengthList;
  std::vector<SpeSensorMapping> sensorMappings;  // in order
  // Bytes from one frame's start to the next (<DataBlock type="Frame"
  // stride=...>): more than the frame's data where LightField writes each
  // frame's metadata (its time stamps) after it; 0 when not given.
  std::uint64_t frameStride = 0;
  std::optional<std::uint64_t> frameSize;  // the frame's data bytes, where given
  std::vector<SpeRegion> regions;          // empty when the footer lists none
  std::vector<SpeMetaEntry> meta;
  // When the acquisition started: the ExposureStarted time stamps' zero
  // (absoluteTime), else the data's <Origin created=...>; nullopt when
  // neither is a readable time.
  std::optional<AcquisitionTime> started;
  std::optional<double> exposureS;  // the camera's ShutterTiming/ExposureTime (given in ms)
  double laserNm = 0;               // the laser line where the footer gives one; 0 otherwise
};

// The result views `xml`, which must outlive it.
// Fails: SpectrumError ("name: why") for a count (SensorMapping, DataBlock,
// MetaFormat attributes) that is not a number, or an unclosed <Wavelength>.
SpeFooter ReadSpeFooter(std::string_view xml, std::string_view name);

// The values of a <Wavelength> list; LightField may end it with a comma.
// Fails: SpectrumError ("name: <Wavelength> value 3 'x' is not a number").
std::vector<double> SpeWavelengthList(std::string_view text, std::string_view name);

}  // namespace kalvet
