/*
 * Turns bytes into unpadded base32 or base64url text and back. One loop encodes and one decodes;
 * the public functions only choose the alphabet and how many bits a character holds, so the two
 * directions agree as long as both pass the same pair. No state outlives a call.
 */
#include "engine/natsserver/binary_text.h"

namespace engine {

namespace {

constexpr std::string_view kBase32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr std::string_view kBase64Url =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Each character holds as many bits as the alphabet's size says (5 or 6); the last one is
// filled with zero bits.
std::string Encode(std::string_view bytes, std::string_view alphabet, int bitsPerChar) {
    const unsigned mask = (1u << bitsPerChar) - 1;
    std::string text;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= bitsPerChar) {
            // Takes the oldest waiting bits first. The byte 0xFF in base32 gives 11111, which is
            // "7", and leaves 111; the line after the loop fills that to 11100, which is "4", so
            // the text is "74".
            text += alphabet[(buffer >> (bits - bitsPerChar)) & mask];
            bits -= bitsPerChar;
        }
    }
    if (bits > 0) text += alphabet[(buffer << (bitsPerChar - bits)) & mask];
    return text;
}

std::optional<std::string> Decode(std::string_view text, std::string_view alphabet,
                                  int bitsPerChar) {
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = alphabet.find(c);
        // One character outside the alphabet, "=" padding included, refuses the whole text.
        if (value == std::string_view::npos) return std::nullopt;
        // Sixteen bits are enough: at most 7 wait from before and at most 6 join them.
        buffer = ((buffer << bitsPerChar) | static_cast<unsigned>(value)) & 0xffff;
        bits += bitsPerChar;
        if (bits >= 8) {
            bytes += static_cast<char>((buffer >> (bits - 8)) & 0xff);
            bits -= 8;
        }
    }
    // Fewer than 8 leftover bits are the encoder's filling and make no byte: "74" holds 10 bits,
    // one byte and two of filling.
    return bytes;
}

}  // namespace

std::string Base32(std::string_view bytes) {
    return Encode(bytes, kBase32, 5);
}
std::optional<std::string> FromBase32(std::string_view text) {
    return Decode(text, kBase32, 5);
}
std::string Base64Url(std::string_view bytes) {
    return Encode(bytes, kBase64Url, 6);
}
std::optional<std::string> FromBase64Url(std::string_view text) {
    return Decode(text, kBase64Url, 6);
}

}  // namespace engine
