#pragma once
// What every help viewer offers: showing topics and pages, the search
// marks, links and their history, and the person a page refers to. Frames
// register their viewers with SystemFunctions, through which the rest of
// the program reaches them.

#include "base/RefCounted.h"

#include <QString>

#include <set>

class HelpTopic;
class Hyperlink;
class HyperlinkContainer;
class QMenu;
class QWidget;
class SearchParameter;
// The order of topics by name; HelpTopic names it as its member type
// HelpTopicLess, so this set is the one of HelpTopic::HelpTopicLess.
struct HelpTopicLess;

class HelpInterface {
public:
    // The person a help page refers to; 0 for no particular person.
    struct htmlPerson {
        int person = 0;
    };

    virtual ~HelpInterface();

    virtual void showTopic(const HelpTopic& topic, bool reload, bool activateTab) = 0;
    virtual void showTab() = 0;
    virtual void reloadPage() = 0;
    virtual void highlightSearchParam(cRef<SearchParameter> search) = 0;
    virtual QWidget* parentWidget() const = 0;
    // The page as plain text.
    virtual QString text() const = 0;
    virtual void showLinkTarget(const HelpTopic& topic, bool reload) = 0;
    virtual void show() = 0;
    virtual void showFirstTopic() = 0;
    virtual void showPreviousTopic() = 0;
    virtual void setHtml(const QString& html) = 0;
    virtual void visitLink(const HelpTopic& topic) = 0;
    virtual void collapseMore(const QString& blockId) = 0;
    virtual void createRecursiveTopicList(HelpTopic& start, std::set<HelpTopic, HelpTopicLess>& topics) = 0;
    // How often the search occurs in the topic.
    virtual int topicContainsSearchParam(HelpTopic& topic, cRef<SearchParameter> search) = 0;
    virtual HyperlinkContainer* getHyperlinkContainer() const = 0;
    virtual bool isLinkVisited(const Hyperlink& link) const = 0;
    virtual void setDmPerson(const htmlPerson& person) = 0;
    virtual htmlPerson getDmPerson() const = 0;
    virtual QString getContainerName() const = 0;
    virtual void createVisitedLinksPopupMenu(QMenu* menu) = 0;
    virtual QWidget* getWidget() const = 0;
};
