/*
 * Checks how script text becomes a list of actions, without any window. Parsing yields either all
 * actions of the script or an error text naming the first wrong line, and the tests cover both
 * outcomes. They also fix where an argument ends, which differs between actions, and how a table
 * supplied by the caller turns control names into numbers.
 */
#include "platform/qtwidgets/player/ActionScript.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ActionScript, ReadsEveryFormAndSkipsBlankAndCommentLines)
{
    // The script mixes both line endings and an indented line on purpose; neither the carriage
    // return nor the leading blanks may end up in an action.
    const CParsedScript script = ParseActionScript(
        "# a comment\n"
        "page Style\r\n"
        "\n"
        "select Menu / Blog / Sub Menu 1\n"
        "  click 5027\n"
        "double-click 1006\n"
        "double-click 345 Menu / Home\n"
        "type 5072  back \n"
        "type 5001\n"
        "choose 5043 DejaVu Sans\n"
        "key Down Return Ctrl+C\n"
        "drag Menu / Home -> Menu / Blog\n"
        "expect 5001 Zürich\n"
        "expect-tree Menu\\n  Home\\n  C:\\\\x\n"
        "expect-window Select Page\n"
        "picture out/sheet.png\n"
        "answer Yes\n");
    ASSERT_FALSE(script.strError.has_value()) << script.strError->toStdString();
    const std::vector<CScriptAction>& actions = script.actions;
    // Seventeen lines less one comment and one blank line. The check stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(actions.size(), 15u);
    EXPECT_EQ(actions[0].nAction, EAction::Page);
    EXPECT_EQ(actions[0].strText, "Style");
    EXPECT_EQ(actions[0].nLine, 2);
    EXPECT_EQ(actions[1].path, (QStringList{"Menu", "Blog", "Sub Menu 1"}));
    EXPECT_EQ(actions[2].nControlId, 5027);
    // The path is optional for a double-click; left empty, it means the control itself.
    EXPECT_TRUE(actions[3].path.isEmpty());
    EXPECT_EQ(actions[4].path, (QStringList{"Menu", "Home"}));
    // One blank separates the number from the text, so the second blank before the word and the
    // one after it belong to the text.
    EXPECT_EQ(actions[5].strText, " back ");  // the rest of the line, as written
    // Typing nothing is allowed, whereas a choose without an entry is an error.
    EXPECT_EQ(actions[6].strText, "");
    EXPECT_EQ(actions[7].strText, "DejaVu Sans");
    ASSERT_EQ(actions[8].keys.size(), 3u);
    EXPECT_EQ(actions[8].keys[0], QKeyCombination(Qt::Key_Down));
    EXPECT_EQ(actions[8].keys[2], QKeyCombination(Qt::ControlModifier, Qt::Key_C));
    EXPECT_EQ(actions[9].targetPath, (QStringList{"Menu", "Blog"}));
    EXPECT_EQ(actions[10].strText, QString::fromUtf8("Zürich"));
    // The script holds a backslash followed by n, which is read as a line break, and a doubled
    // backslash, which is read as a single one.
    EXPECT_EQ(actions[11].strText, "Menu\n  Home\n  C:\\x");
    EXPECT_EQ(actions[12].nAction, EAction::ExpectWindow);
    EXPECT_EQ(actions[13].strText, "out/sheet.png");
    EXPECT_EQ(actions[14].nLine, 17);
}

TEST(ActionScript, ATrailingCommentEndsTheActionsWhoseArgumentsDoNotRunToTheLineEnd)
{
    // A # starts a comment only after a blank, so the one in C# Guide is part of the label.
    // Actions whose text runs to the line end, such as type, choose and expect, keep every #. An
    // action that names no control has the number -1.
    struct {
        const char* pszLine;
        int nControlId;
        const char* pszText;
        QStringList path;
    } const cases[] = {
        {"click 5027                       # Add...: the item dialog opens", 5027, "", {}},
        {"click 1\t# OK", 1, "", {}},
        {"page Style  # the second page", -1, "Style", {}},
        {"select Menu / C# Guide # a label may hold a #", -1, "", {"Menu", "C# Guide"}},
        {"drag Menu / A -> Menu / B # onto B", -1, "", {"Menu", "A"}},
        {"type 142 News # not a comment", 142, "News # not a comment", {}},
        {"choose 265 #top", 265, "#top", {}},
        {"expect 5040 https://x.example/ #frag", 5040, "https://x.example/ #frag", {}},
    };
    for (const auto& test : cases) {
        const CParsedScript script = ParseActionScript(test.pszLine);
        ASSERT_FALSE(script.strError.has_value()) << test.pszLine << ": " << script.strError->toStdString();
        ASSERT_EQ(script.actions.size(), 1u) << test.pszLine;
        const CScriptAction& action = script.actions[0];
        EXPECT_EQ(action.nControlId, test.nControlId) << test.pszLine;
        EXPECT_EQ(action.strText, test.pszText) << test.pszLine;
        EXPECT_EQ(action.path, test.path) << test.pszLine;
    }
    // Tested apart because the table above has no column for keys; a comment read as keys would be
    // an error or raise the count.
    const CParsedScript keys = ParseActionScript("key Down Return # two keys");
    ASSERT_EQ(keys.actions.size(), 1u);
    EXPECT_EQ(keys.actions[0].keys.size(), 2u);
}

TEST(ActionScript, ALineThatIsNoActionIsWrongUsageNamingTheLine)
{
    // Action names are matched with their letter case, so Click is unknown. In click # OK the
    // comment is removed first, which leaves no number at all.
    const std::pair<const char*, const char*> cases[] = {
        {"fly away", "script line 1: \"fly\" is not an action"},
        {"click", "script line 1: the control number is missing"},
        {"click OK", "script line 1: \"OK\" is not a control number"},
        {"click -3", "script line 1: \"-3\" is not a control number"},
        {"choose 5043", "script line 1: the entry is missing"},
        {"key", "script line 1: the keys are missing"},
        {"key Down Sideways", "script line 1: \"Sideways\" is not a key"},
        {"drag Menu / Home to Menu / Blog", "script line 1: a drag needs \"SOURCE -> TARGET\""},
        {"select Menu /  / Blog", "script line 1: the tree path \"Menu /  / Blog\" has an empty label"},
        {"picture sheet.jpg", "script line 1: \"sheet.jpg\" is not a .png file"},
        {"page", "script line 1: the caption is missing"},
        {"click # OK", "script line 1: the control number is missing"},
        {"\n# fine\nclick 1\nClick 2", "script line 4: \"Click\" is not an action"},
    };
    for (const auto& [szScript, szError] : cases) {
        const CParsedScript script = ParseActionScript(szScript);
        ASSERT_TRUE(script.strError.has_value()) << szScript;
        EXPECT_EQ(script.strError->toStdString(), szError);
        // One wrong line discards everything, even the valid click 1 before it in the last case,
        // so a faulty script is never played in part.
        EXPECT_TRUE(script.actions.empty());
    }
}

TEST(ActionScript, AControlCanBeNamedAsTheCallersTableNamesIt)
{
    // The table pairs each name with its number; a plain number keeps working next to it.
    const std::pair<std::string_view, int> names[] = {{"Page::Add", 5027}, {"Page::Text", 142}};
    const CParsedScript script = ParseActionScript(
        "click Page::Add\ndouble-click Page::Add Menu / Home\ntype Page::Text Hi\nexpect Page::Text Hi\nclick 5027\n",
        names);
    ASSERT_FALSE(script.strError.has_value()) << script.strError->toStdString();
    std::vector<int> ids;
    for (const CScriptAction& action : script.actions)
        ids.push_back(action.nControlId);
    EXPECT_EQ(ids, (std::vector<int>{5027, 5027, 142, 142, 5027}));
    EXPECT_EQ(script.actions[2].strText, QStringLiteral("Hi"));

    // The wording depends on the form of the argument: with :: it is taken for a name and looked
    // up, and without it a number is expected, so Add is not searched for among the names.
    const std::pair<const char*, const char*> cases[] = {
        {"click Page::Remove", "script line 1: \"Page::Remove\" names no control"},
        {"choose page::add x", "script line 1: \"page::add\" names no control"},  // letter case counts
        {"click Add", "script line 1: \"Add\" is not a control number"},
    };
    for (const auto& [szScript, szError] : cases) {
        const CParsedScript wrong = ParseActionScript(szScript, names);
        ASSERT_TRUE(wrong.strError.has_value()) << szScript;
        EXPECT_EQ(wrong.strError->toStdString(), szError);
    }
    // Without a table a name is no control either.
    EXPECT_EQ(ParseActionScript("click Page::Add").strError,
              QStringLiteral("script line 1: \"Page::Add\" names no control"));
}

}  // namespace
