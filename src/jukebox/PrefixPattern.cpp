/*
 * Matches a whole text against a wildcard pattern in three steps: both strings are cut into
 * characters, the pattern's characters are compiled into elements, and Match walks text and
 * elements side by side. Characters and elements are views into the caller's strings, so they are
 * good only while those strings live, here for one call.
 */
#include "jukebox/PrefixPattern.h"

#include <vector>

#include "platform/TextCase.h"

namespace {

// A character is the bytes of one code point; comparing those bytes orders characters by
// code point, which is what ranges need.
using Character = std::string_view;

std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Character c = FirstCharacters(text.substr(i), 1);
        out.push_back(c);
        // Progress rests on FirstCharacters giving at least one byte of a non-empty text; an empty
        // result would repeat this step forever.
        i += c.size();
    }
    return out;
}

// One element of a compiled pattern.
struct Element {
    enum Kind { Literal, AnyRun, AnyOne, Digit, List, Nothing } What = Literal;
    Character Code;                                       // Literal
    bool Negated = false;                                 // List
    std::vector<std::pair<Character, Character>> Ranges;  // List: inclusive ranges

    bool Takes(Character c) const {
        switch (What) {
            case Literal: return c == Code;
            case AnyOne: return true;
            case Digit: return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
            case List: {
                bool inList = false;
                // A range written backwards, such as "[z-a]", holds no character, as none is both
                // at least z and at most a.
                for (const auto& [low, high] : Ranges) inList = inList || (c >= low && c <= high);
                return inList != Negated;
            }
            // Match handles AnyRun before it asks, so a star never depends on this answer.
            default: return false;
        }
    }
};

std::vector<Element> Compile(const std::vector<Character>& pattern) {
    std::vector<Element> elements;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Element element;
        const Character c = pattern[i];
        if (c == "*") {
            element.What = Element::AnyRun;
        } else if (c == "?") {
            element.What = Element::AnyOne;
        } else if (c == "#") {
            element.What = Element::Digit;
        } else if (c == "[") {
            std::size_t close = i + 1;
            while (close < pattern.size() && pattern[close] != "]") ++close;
            if (close == pattern.size()) {
                element.Code = c;  // unmatched: the bracket itself
            } else if (close == i + 1) {
                element.What = Element::Nothing;
                i = close;
            } else {
                element.What = Element::List;
                std::size_t k = i + 1;
                // "!" negates only with something after it: "[!]" is a list holding just "!".
                if (pattern[k] == "!" && k + 1 < close) element.Negated = true, ++k;
                for (; k < close; ++k) {
                    // "[a-c]" first stores (a, a), then "-" widens it to (a, c). A "-" in first
                    // place, also right after "!", or in last place fails this test and is stored
                    // as itself, so Ranges is never empty when back() is used.
                    if (pattern[k] == "-" && k > i + 1 + (element.Negated ? 1 : 0) && k + 1 < close) {
                        // A range: widen the previous entry to the next character.
                        element.Ranges.back().second = pattern[++k];
                    } else {
                        element.Ranges.emplace_back(pattern[k], pattern[k]);
                    }
                }
                i = close;
            }
        } else {
            element.Code = c;
        }
        if (element.What != Element::Nothing) elements.push_back(std::move(element));
    }
    return elements;
}

// Greedy matching with one backtrack point for the last "*" seen: linear in practice and
// never worse than text length times pattern length.
bool Match(const std::vector<Character>& text, const std::vector<Element>& pattern) {
    std::size_t t = 0, p = 0;
    std::size_t starAt = pattern.size(), textAtStar = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].What == Element::AnyRun) {
            starAt = p++;
            textAtStar = t;
        } else if (p < pattern.size() && pattern[p].Takes(text[t])) {
            ++p, ++t;
        } else if (starAt < pattern.size()) {
            // The star takes one more character and the rest is tried again. Text "aab" with
            // "*ab": "a" fits, the second "a" is not "b", so the star takes the first "a" and "ab"
            // fits from there.
            p = starAt + 1;
            t = ++textAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].What == Element::AnyRun) ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view text, std::string_view pattern) {
    return Match(Characters(text), Compile(Characters(pattern)));
}

bool HasPatternCharacters(std::string_view text) { return text.find_first_of("*?#[") != std::string_view::npos; }
