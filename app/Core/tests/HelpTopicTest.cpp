/*
 * Checks help topics and the help container registry. A HelpTopic keeps its arguments as a
 * container list, and it is compared with == and by HelpTopicLess in an ordered set.
 * ContainerManager hands out one container per name regardless of letter case, and each container
 * keeps its own map from page numbers to page names.
 */
#include "app/Core/ContainerManager.h"
#include "app/Core/HelpTopic.h"

#include "datamodel/values/DMContainerType.h"

#include <gtest/gtest.h>

#include <set>

TEST(HelpTopic, ArgumentsAreAlwaysAList) {
    HelpTopic number;
    number.setTopicArgumentList(DataType(7));
    ASSERT_EQ(number.getTopicArgumentList().getType(), DataType::CONTAINER);
    EXPECT_EQ(number.getTopicArgumentList().size(), 1u);
    // A single value is wrapped into a one-element container whose first element sits at index 1.
    EXPECT_EQ(number.getTopicArgumentList().getContainer().getConstRef(1), DataType(7));

    HelpTopic added("valKeineZahl", "");
    added.addArgument(DataType("12a"));
    added.addArgument(DataType(3));
    ASSERT_EQ(added.getTopicArgumentList().size(), 2u);
    EXPECT_EQ(added.getTopicArgumentList().getContainer().getConstRef(2), DataType(3));

    HelpTopic list;
    list.setTopicArgumentList(added.getTopicArgumentList());
    EXPECT_EQ(list.getTopicArgumentList(), added.getTopicArgumentList()) << "a list is taken as it is";
}

TEST(HelpTopic, EqualityLooksAtArgumentsOnlyWhenTheLeftTopicHasThem) {
    HelpTopic plain("Kinder", "Familie");
    HelpTopic withArguments("Kinder", "Familie");
    withArguments.addArgument(DataType(1));
    // Only the left-hand topic's arguments are compared. Plain against withArguments is equal, but
    // the reverse is not.
    EXPECT_TRUE(plain == withArguments);
    EXPECT_FALSE(withArguments == plain);

    HelpTopic moved = plain;
    moved.setScreenPosition(10, 20);
    moved.setTarbitTargetType(HelpTopic::TARBIT_YES);
    EXPECT_EQ(moved, plain) << "scroll position and tour role do not count";

    HelpTopic titled = plain;
    titled.setTopicTitle("Kinder und Kindergeld");
    EXPECT_NE(titled, plain);
    std::set<HelpTopic, HelpTopic::HelpTopicLess> topics{plain, titled};
    // HelpTopicLess orders by name alone, so two topics that differ only in title occupy one place
    // in the set.
    EXPECT_EQ(topics.size(), 1u) << "one name, one member";
    EXPECT_FALSE(HelpTopic().isValid());
}

TEST(ContainerManager, ContainersByCaseBlindNameKnowTheirPagesOnly) {
    ContainerManager* manager = ContainerManager::theInstance();
    ContainerIndex* help = manager->getContainer("Help");
    EXPECT_EQ(manager->getContainer("HELP"), help);
    EXPECT_NE(manager->getContainer("assist"), help);
    // An unknown page number gives an empty name. A page set in "Help" stays unknown to "assist".
    EXPECT_TRUE(help->getPageName(4711).isEmpty());
    help->setPageName(4711, "hlpKinder");
    EXPECT_EQ(manager->getContainer("help")->getPageName(4711), "hlpKinder");
    EXPECT_TRUE(manager->getContainer("assist")->getPageName(4711).isEmpty());
}
