/*
 * Converts filter, dynamics and mix records to and from fixed little-endian byte layouts at set
 * offsets. The encoders write each field as stored, and the decoders read the same offsets back.
 * On decoding, each float goes through finiteOr, so a non-finite value in the bytes keeps the
 * record's existing one. Integers, raw bytes and the filter coefficients are taken as they come.
 * Nothing here checks the buffer's length, so callers must supply at least a whole record.
 */
#include "dsp_link/processing_codec.h"

#include <cstring>

#include "dsp_link/byte_order.h"
#include "model/checked_number.h"

namespace {

// A float of a record handed in by a pin, as finiteOr takes it.
float takeFinite(const uint8_t* in, size_t at, float was) {
    return finiteOr(le::getF32(in, at), was);
}

// Reads count consecutive 4-byte floats. Each one is checked on its own, so a single bad word
// keeps only its own old value.
void takeFiniteWords(const uint8_t* in, size_t at, float* values, size_t count) {
    for (size_t k = 0; k < count; ++k) values[k] = takeFinite(in, at + 4 * k, values[k]);
}

} // namespace

namespace processing_codec {

void encodeFilter(const FilterRecord& record, uint8_t* out) {
    out[0] = record.channel;
    out[1] = record.activeBandCount;
    out[2] = record.inUse;
    out[3] = record.enabled;
    le::putI32(out, 4, record.reserved);
    // There are five 72-byte bands from byte 8: 24 bytes of fields, then six 8-byte coefficients.
    // Band 2 therefore starts at 8 + 2 * 72 = 152.
    for (int b = 0; b < 5; ++b) {
        const FilterBandRecord& band = record.bands[b];
        size_t at = 8 + b * 72;
        le::putI32(out, at, band.enabled);
        le::putI32(out, at + 4, band.type);
        le::putF32(out, at + 8, band.frequency);
        le::putF32(out, at + 12, band.gain);
        le::putF32(out, at + 16, band.width);
        le::putI32(out, at + 20, 0); // alignment gap
        for (int k = 0; k < 6; ++k) le::putF64(out, at + 24 + 8 * k, band.coefficients[k]);
    }
}

void decodeFilter(const uint8_t* in, FilterRecord& record) {
    record.channel = in[0];
    record.activeBandCount = in[1];
    record.inUse = in[2];
    record.enabled = in[3];
    record.reserved = le::getI32(in, 4);
    for (int b = 0; b < 5; ++b) {
        FilterBandRecord& band = record.bands[b];
        size_t at = 8 + b * 72;
        band.enabled = le::getI32(in, at);
        band.type = le::getI32(in, at + 4);
        band.frequency = takeFinite(in, at + 8, band.frequency);
        band.gain = takeFinite(in, at + 12, band.gain);
        band.width = takeFinite(in, at + 16, band.width);
        // The gap is not read back; decoding always sets it to 0.
        band.alignment = 0;
        // Coefficients are doubles and are taken without a finiteness check.
        for (int k = 0; k < 6; ++k) band.coefficients[k] = le::getF64(in, at + 24 + 8 * k);
    }
}

void encodeDynamics(const DynamicsRecord& record, uint8_t* out) {
    out[0] = record.channel;
    out[1] = record.type;
    out[2] = record.mode;
    out[3] = record.active;
    le::putF32(out, 4, record.attack);
    le::putF32(out, 8, record.release);
    le::putF32(out, 12, record.thresholdX);
    le::putF32(out, 16, record.ratio);
    le::putF32(out, 20, record.ratioParameter);
    le::putF32(out, 24, record.knee);
    le::putWords(out, 28, record.points, 10);
    le::putF32(out, 68, record.attackCoefficient);
    le::putF32(out, 72, record.releaseCoefficient);
    le::putI32(out, 76, record.reserved);
    // 192 words from byte 80 end at 80 + 768 = 848, where channelIndex begins.
    le::putWords(out, 80, record.curve, 192);
    le::putI32(out, 848, record.channelIndex);
    le::putI32(out, 852, record.direction);
    le::putI32(out, 856, record.sideChainLocation);
}

void decodeDynamics(const uint8_t* in, DynamicsRecord& record) {
    record.channel = in[0];
    record.type = in[1];
    record.mode = in[2];
    record.active = in[3];
    record.attack = takeFinite(in, 4, record.attack);
    record.release = takeFinite(in, 8, record.release);
    record.thresholdX = takeFinite(in, 12, record.thresholdX);
    record.ratio = takeFinite(in, 16, record.ratio);
    record.ratioParameter = takeFinite(in, 20, record.ratioParameter);
    record.knee = takeFinite(in, 24, record.knee);
    takeFiniteWords(in, 28, record.points, 10);
    record.attackCoefficient = takeFinite(in, 68, record.attackCoefficient);
    record.releaseCoefficient = takeFinite(in, 72, record.releaseCoefficient);
    record.reserved = le::getI32(in, 76);
    takeFiniteWords(in, 80, record.curve, 192);
    record.channelIndex = le::getI32(in, 848);
    record.direction = le::getI32(in, 852);
    record.sideChainLocation = le::getI32(in, 856);
}

void encodeMix(const MixRecord& record, uint8_t* out) {
    out[0] = record.inUse;
    // Bytes 1 to 3 are written as zero padding, and decodeMix never reads them.
    out[1] = out[2] = out[3] = 0;
    le::putI32(out, 4, record.pinCount);
    le::putI32(out, 8, record.index);
    le::putWords(out, 12, record.pinNumbers, 64);
    // routed and mutes are copied as 64 raw bytes each, with no byte-order conversion.
    std::memcpy(out + 268, record.routed, 64);
    le::putWords(out, 332, record.gains, 64);
    le::putWords(out, 588, record.phases, 64);
    std::memcpy(out + 844, record.mutes, 64);
    le::putF32(out, 908, record.masterLevel);
}

void decodeMix(const uint8_t* in, MixRecord& record) {
    record.inUse = in[0];
    record.pinCount = le::getI32(in, 4);
    record.index = le::getI32(in, 8);
    // pinNumbers are read without a finiteness check, unlike gains, phases and the master level.
    le::getWords(in, 12, record.pinNumbers, 64);
    std::memcpy(record.routed, in + 268, 64);
    takeFiniteWords(in, 332, record.gains, 64);
    takeFiniteWords(in, 588, record.phases, 64);
    std::memcpy(record.mutes, in + 844, 64);
    record.masterLevel = takeFinite(in, 908, record.masterLevel);
}

} // namespace processing_codec
