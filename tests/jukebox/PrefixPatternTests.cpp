#include <gtest/gtest.h>

#include <random>

#include "explorer/JukeBoxTree.h"
#include "jukebox/ChildFolderIndex.h"
#include "jukebox/PrefixPattern.h"
#include "platform/TextCase.h"

TEST(PrefixPattern, WildcardsBracketListsAndPlainCharacters) {
    struct Case {
        const char* Text;
        const char* Pattern;
        bool Matches;
    };
    const Case cases[] = {
        {"the beatles & friends", "the beatles*", true},
        {"the beatles", "the beatles*", true},
        {"the beat", "the beatles*", false},
        {"anything", "*", true},
        {"", "*", true},
        {"", "?*", false},
        {"1999", "199*", true},
        {"1999", "19#9*", true},
        {"19x9", "19#9*", false},
        {"abc", "a?c*", true},
        {"ac", "a?c*", false},
        {"bat", "[bc]at*", true},
        {"hat", "[bc]at*", false},
        {"hat", "[!bc]at*", true},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false},
        {"-", "[a-]", true},
        {"*x", "[*]x", true},
        {"ax", "[*]x", false},
        {"ab", "a[]b", true},
        {"[live", "[live*", true},  // an unmatched "[" is the bracket itself
        {"live", "[live*", false},
        {"é", "?", true},  // one character, two bytes
        {"éa", "[à-ê]a", true},
        {"aXbXc", "a*b*c", true},
        {"aXbXd", "a*b*c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.Text, c.Pattern), c.Matches) << c.Text << " ~ " << c.Pattern;
    EXPECT_TRUE(MatchesPattern(std::string("a\0b", 3), std::string("a\0*", 3)));
    EXPECT_FALSE(MatchesPattern(std::string("a\0b", 3), std::string("ab*", 3)));
}

// The index must answer exactly what a walk over the children in order answers, for plain
// children, pattern children, case variants and children added after it was made.
TEST(ChildFolderIndexRule, FindsTheSameFirstChildAsAWalkInOrder) {
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string alphabet[] = {"a", "b", "A", "B", "é", "É", "1", "9", "*", "?", "#", "[", "]", "!", " "};
    const auto randomText = [&](int longest) {
        std::string text;
        // The remainder runs from 0 to longest, so empty names occur too.
        const int length = static_cast<int>(random() % static_cast<unsigned>(longest + 1));
        for (int k = 0; k < length; ++k) text += alphabet[random() % std::size(alphabet)];
        return text;
    };
    JukeBoxTree tree;
    Folder& parent = tree.AddRoot("Artist");
    for (int k = 0; k < 300; ++k) tree.AddChild(parent, randomText(3));
    ChildFolderIndex prefix(parent, ChildFolderIndex::Rule::Prefix);
    ChildFolderIndex exact(parent, ChildFolderIndex::Rule::Exact);

    for (int round = 0; round < 3000; ++round) {
        const std::string name = randomText(5);
        int walkedPrefix = -1, walkedExact = -1;
        for (int position = 0; position < parent.ChildCount(); ++position) {
            const std::string& child = parent.Child(position)->Text();
            // Prefix ignores case by lowering both sides, and wildcards in the child's own text
            // stay active: a child "a?" matches the name "ABc". Exact compares the texts as they
            // are.
            if (walkedPrefix < 0 && MatchesPattern(LowerCaseForm(name), LowerCaseForm(child) + "*"))
                walkedPrefix = position;
            if (walkedExact < 0 && child == name) walkedExact = position;
        }
        ASSERT_EQ(prefix.FirstMatch(name, parent.ChildCount()), walkedPrefix) << "'" << name << "'";
        ASSERT_EQ(exact.FirstMatch(name, parent.ChildCount()), walkedExact) << "'" << name << "'";
        if (round % 10 == 0) {
            const std::string added = randomText(4);
            tree.AddChild(parent, added);
            // The tree comes first, because ChildCount() - 1 is the new child's position only once
            // it has been added.
            prefix.ChildAdded(added, parent.ChildCount() - 1);
            exact.ChildAdded(added, parent.ChildCount() - 1);
        }
    }
}
