// The text codecs that outside bytes go through (tags, file names): Windows-1252, UTF-8 and
// the case folding. Properties: decoding Windows-1252 and encoding back gives the same
// bytes; valid UTF-8 decodes and encodes back unchanged; the character functions agree
// with one another.
#include "FuzzSupport.h"
#include "platform/TextCase.h"
#include "platform/Utf8.h"
#include "platform/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Fuzz::Input(data, size);
    if (EncodeWindows1252(DecodeWindows1252(bytes)) != bytes)
        Fuzz::PropertyBroken("Windows-1252 bytes changed by decode and encode");

    std::string again;
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8At(bytes, at, codePoint);
        if (length == 0) {
            again += bytes[at++];
            continue;
        }
        if (length > 4 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            Fuzz::PropertyBroken("UTF-8 decoded to no code point");
        AppendUtf8(again, codePoint);
        at += length;
    }
    if (again != bytes) Fuzz::PropertyBroken("UTF-8 changed by decode and encode");

    const std::size_t characters = CharacterCount(bytes);
    const std::size_t half = characters / 2;
    const std::string_view front = FirstCharacters(bytes, half);
    if (CharacterCount(front) != half || bytes.substr(0, front.size()) != front)
        Fuzz::PropertyBroken("FirstCharacters");
    const std::string_view rest = WithoutLastCharacters(bytes, characters - half);
    if (rest != front) Fuzz::PropertyBroken("WithoutLastCharacters does not meet FirstCharacters");
    if (CharacterCount(LowerCaseForm(bytes)) != characters || CharacterCount(UpperCaseForm(bytes)) != characters)
        Fuzz::PropertyBroken("case folding changed the number of characters");
    if (LowerCaseForm(LowerCaseForm(bytes)) != LowerCaseForm(bytes)) Fuzz::PropertyBroken("lower case form not stable");
    const std::string trimmed = TrimBlanks(bytes);
    if (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.back() == ' '))
        Fuzz::PropertyBroken("TrimBlanks left a blank");
    return 0;
}
