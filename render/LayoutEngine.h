#pragma once
// The layout bridge: lays a list of form documents out one after the other
// through the print layout of libDataModel on the Qt rendering device and
// turns the result into Qt pages for the page scene, signalling which pages
// each document got.

#include "datamodel/layout/PrintInterface.h"
#include "render/Options.h"
#include "render/PageLayoutQt.h"
#include "render/RenderUnit.h"

#include <QList>
#include <QObject>

class Node;

namespace PeQt {

class RenderingDeviceQt;

class ILayoutEngine {
public:
    virtual ~ILayoutEngine();
    virtual int doLayout(const QList<RenderUnit>& units, const LayoutEngineOptions& options,
                         RenderingDeviceQt& device) = 0;
};

// Fills the run-time values of one unit: person 1 or 0, the form number,
// the context node, pictures and raster printing from the image mode, bold
// form fonts; the debug switches stay as the caller set them.
void mapRuntimeVars(const RenderUnit& unit, PrintInterface::RunTimeVars& vars, const LayoutEngineOptions& options);

class LayoutEngine : public QObject, public ILayoutEngine {
    Q_OBJECT
public:
    static constexpr int ERR_INVALID_ARGS = -1;
    static constexpr int ERR_RENDER_FAILED = -2;

    LayoutEngine();
    ~LayoutEngine() override;

    // Drops the laid-out pages of the print layout; the Qt pages stay until
    // the next layout and must not be read before it.
    bool setRootNode(Node* root);
    // The pages of all units, ERR_INVALID_ARGS for a unit without a file,
    // ERR_RENDER_FAILED for one that cannot be laid out (the reason in
    // getLastError); no pages are shown then.
    int doLayout(const QList<RenderUnit>& units, const LayoutEngineOptions& options, RenderingDeviceQt& device) override;
    // Valid until the next layout.
    LayoutedPagesQt* getLayoutedPages() const { return m_pages.get(); }
    std::string getLastError() const { return m_print.getLastError(); }
    PrintInterface& printInterface() { return m_print; }

signals:
    // The pages firstPage to lastPage (0-based) of the unit; lastPage is
    // firstPage - 1 when it got none.
    void RenderUnitLayouted(const PeQt::RenderUnit& ru, int firstPage, int lastPage);

private:
    PrintInterface m_print;
    std::unique_ptr<LayoutedPagesQt> m_pages;
};

}  // namespace PeQt

Q_DECLARE_METATYPE(PeQt::RenderUnit)
