/*
 * Turns a ConversionFailure from ToInt32 into an empty result; any other exception passes through.
 */
#include "explorer/WholeNumber.h"

#include "platform/Failure.h"
#include "platform/NumberText.h"

std::optional<long> ReadWholeNumber(std::string_view text) {
    try {
        return ToInt32(text);
    } catch (const ConversionFailure&) {
        return std::nullopt;
    }
}
