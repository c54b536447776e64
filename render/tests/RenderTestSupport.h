#pragma once
// What the renderer's tests share: a small tax tree and print forms written
// into a temporary folder, and the texts of laid-out Qt pages.

#include "datamodel/layout/PrintableFontItems.h"
#include "render/PageLayoutQt.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/TempDir.h"

#include <QString>
#include <QStringList>

#include <memory>

#include <string>

namespace rendertest {

// The texts of every page in order, one list per page.
inline QList<QStringList> pageTexts(const PeQt::LayoutedPagesQt& pages) {
    QList<QStringList> all;
    for (int p = 0; p < pages.getPageCount(); ++p) {
        QStringList texts;
        for (const PeQt::IPrintableItemQt* item : pages.getPage(p)->getItemList())
            if (const auto* text = dynamic_cast<const PeQt::PrintableTextItemQt*>(item)) texts << text->getItemText();
        all << texts;
    }
    return all;
}

// A text box of the default font at (0, 0, width, height).
inline std::unique_ptr<PrintItemTextBox> textBox(const std::string& text, int width, int height = 10000) {
    auto box = std::make_unique<PrintItemTextBox>();
    box->setFontFace("Arial");
    box->setFontSize(100);
    box->setItemText(text);
    box->setItemRect(0, 0, width, height);
    return box;
}

// A form of n pages, each showing its page's caption.
inline testkit::ScriptAssembler pagesForm(int n, const std::string& caption) {
    namespace pf = testkit::print;
    std::vector<testkit::ScriptElement> elements;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) elements.push_back(pf::newPage());
        elements.push_back(pf::box(pf::Box::literal(caption + " " + std::to_string(i), 5000)));
    }
    elements.push_back(pf::endOfDocument());
    return pf::form(elements);
}

}  // namespace rendertest
