#pragma once
// The opened help containers by name ("help" is the dialog help, "assist"
// the pages of the validation messages), and their page names. The key of
// a container is its name in lower case.
//
// The help engine reads the containers from their files; until it is part
// of the program, every container starts without pages, so page numbers
// give empty topic names. Whoever knows a page's name (the help engine,
// a test) enters it with setPageName.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class ContainerIndex {
public:
    ContainerIndex() = default;
    virtual ~ContainerIndex();

    // The topic name of a page id; empty when the container has no such page.
    virtual QString getPageName(std::uint16_t pageId) const;
    void setPageName(std::uint16_t pageId, const QString& topicName);

private:
    std::map<std::uint16_t, QString> m_pageNames;
};

class ContainerManager {
public:
    // Created on first use, destroyed at program exit with every container.
    static ContainerManager* theInstance();
    virtual ~ContainerManager();

    static QString getKey(const QString& name) { return name.toLower(); }
    // The container of the name's key, made on the first request; never null.
    ContainerIndex* getContainer(const QString& name);

private:
    ContainerManager() = default;

    std::map<QString, std::unique_ptr<ContainerIndex>> m_containers;
};
