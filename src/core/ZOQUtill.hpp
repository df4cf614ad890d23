#pragma once
// Encodings over the preference store, and the broadcast of a named call to a whole screen tree.
//   text value: Base64 (standard alphabet, padded) of its UTF-8 bytes; the empty value is the
//               empty text
//   list:       the elements joined by "," and stored as a text value
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class Node;

class ZOQUtill {
public:
    // Stores the encoded value under the key and flushes the store. False when the store is
    // missing or the flush did not reach the disk (a warning is logged).
    static bool saveEncryptedValue(const std::string& pKey, const std::string& pValue);
    // The decoded value; "" when the key is missing. A stored text that is not Base64, or whose
    // bytes are not UTF-8, reads as "" (with a warning) and is left in the store untouched.
    static std::string getEncryptedValue(const std::string& pKey);
    static bool saveEncryptedList(const std::string& pKey, const std::vector<std::string>& arr);
    // Split at every ",", keeping empty pieces; an empty value gives an empty list.
    static std::vector<std::string> getEncryptedList(const std::string& pKey);

    // Calls the operation named functionName on every behaviour that offers it, from the root of
    // the tree that holds pNode down to every node below it; pObj is passed when given.
    static void broadcastMessage(Node* pNode, const std::string& functionName, const std::any* pObj = nullptr);
    static void broadcastMessage(Node* pNode, const std::string& functionName, const std::any& pObj) {
        broadcastMessage(pNode, functionName, &pObj);
    }

    // ---- codecs
    static std::string base64Encode(std::string_view bytes);
    // Strict: length a multiple of 4, standard alphabet only, "=" only as the last one or two
    // characters. None for anything else.
    static std::optional<std::string> base64Decode(std::string_view text);
    static bool isValidUtf8(std::string_view bytes);
    static std::string joinList(const std::vector<std::string>& arr);
    static std::vector<std::string> splitList(const std::string& text);
};

} // namespace wl
