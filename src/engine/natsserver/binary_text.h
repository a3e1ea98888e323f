#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Bytes as text, unpadded, the way the server's keys (base32) and tokens (base64url) hold them.
std::string Base32(std::string_view bytes);
std::optional<std::string> FromBase32(std::string_view text);
std::string Base64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

}  // namespace engine
