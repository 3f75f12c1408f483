// Record sizes and prepared record counts of the blobs on the pins.
#pragma once

#include <cstdint>

namespace blob_layout {

constexpr int32_t kSourceSize = 64;
constexpr int32_t kSourceRecords = 64;
constexpr int32_t kTargetSize = 64;
constexpr int32_t kTargetRecords = 64;
constexpr int32_t kGroupSize = 80;
constexpr int32_t kGroupRecords = 32;
constexpr int32_t kRoomSize = 64;
constexpr int32_t kRoomRecords = 16;
constexpr int32_t kCableSize = 16;
constexpr int32_t kDelayHeadSize = 8;
constexpr int32_t kDelaySize = 8;
constexpr int32_t kFilterSize = 368;
constexpr int32_t kDynamicsSize = 860;
constexpr int32_t kMixSize = 912;
constexpr int32_t kMixTableSize = 64 * kMixSize; // 58,368
constexpr int32_t kVirtualTableSize = 256;
constexpr int32_t kViewStateSize = 60;
constexpr int32_t kPanelLayoutSize = 236;
constexpr int32_t kPanelSlots = 12;
constexpr int32_t kNameListSlotSize = 1032;
constexpr int32_t kNameListSlots = 16;
constexpr int32_t kNameListsSize = 16528;
constexpr int32_t kNoteSize = 320;
// The patch record (pin 30): the patch path and the auto save switches. A desk kept by an
// earlier build may hold a record of 312 bytes (a file stamp followed these 280): its first 280
// bytes are read as a record of this size.
constexpr int32_t kPatchRecordSize = 280;
constexpr int32_t kPatchRecordStampedSize = 312;
constexpr int32_t kSlicesSize = 25680;
constexpr int32_t kProcessingStatusSize = 4100;

// The meter blob (pin 61), in 32-bit words: after the meter words, at fixed places, the
// monitored channel's scope samples (f32) and its newest spectrum (f32 levels in dB, one per
// spectrum curve point); the spectrum section is kSpectrumBytes long.
constexpr int32_t kMeterScopeWord = 507;
constexpr int32_t kMeterSpectrumWord = kMeterScopeWord + 512; // 1019
constexpr int32_t kMeterSpectrumBytes = 7792;                 // 1948 levels

} // namespace blob_layout
