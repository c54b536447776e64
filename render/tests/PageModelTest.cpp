// Laid-out pages as Qt descriptions: texts and their encodings, picture
// names, alignment, fonts and colours, and the page list's bounds.

#include "render/tests/RenderTestSupport.h"

#include "datamodel/layout/LayoutManager.h"
#include "datamodel/layout/PageLayoutImpl.h"
#include "render/PaginatorException.h"

#include <gtest/gtest.h>

#include <memory>

using PeQt::Mappings;

TEST(PageModel, TextsAreWindows1252UnlessMarkedAsUtf8) {
    // Each case holds the item's raw bytes, the text expected out, and whether a UTF-8 marker is
    // reported.
    struct Case {
        std::string bytes;
        QString text;
        bool utf8;
    } cases[] = {
        {"\x80 \xE4", QString::fromUtf8("€ ä"), false},
        {"\xBF\xE2\x82\xAC \xC3\xA4", QString::fromUtf8("€ ä"), true},
        {"plain", "plain", false},
    };
    // The first two cases must give the same text: once from single-byte input, and once from
    // marked UTF-8 input whose marker is dropped.
    for (const Case& c : cases) {
        PrintItemTextBox item;
        item.setItemText(c.bytes);
        QString out;
        // The return value tells whether the text was marked as UTF-8; plain ASCII is not.
        EXPECT_EQ(Mappings::copyItemTextRemoveUTF8Marker(&item, out), c.utf8);
        EXPECT_EQ(out, c.text);
    }
    QString out = "alt";
    // A null item reports no marker and still clears out, here from "alt" to empty.
    EXPECT_FALSE(Mappings::copyItemTextRemoveUTF8Marker(nullptr, out));
    EXPECT_EQ(out, "");
}

TEST(PageModel, PictureNamesAlignmentAndFonts) {
    PrintItemPicture picture;
    picture.setItemText("Pics/Logo.WMF");
    picture.setItemRect(0, 0, 100, 100);
    std::unique_ptr<PeQt::PrintablePictureItemQt> raster(Mappings::createQtPictureItem(&picture));
    // Raster picture names are lower-cased, with the folder kept.
    EXPECT_EQ(raster->getFileName(), "pics/logo.wmf");
    EXPECT_FALSE(raster->isVectorGraphic());
    // Style flag 1 makes the same picture a vector one: the name loses its folder and gets the
    // .svg ending.
    picture.itemStyle().flags = 1;
    std::unique_ptr<PeQt::PrintablePictureItemQt> vector(Mappings::createQtPictureItem(&picture));
    EXPECT_EQ(vector->getFileName(), "logo.svg");
    EXPECT_TRUE(vector->isVectorGraphic());

    // Pairs each style value with the horizontal and vertical flags it must map to.
    struct Alignment {
        int style;
        Qt::AlignmentFlag horizontal;
        Qt::AlignmentFlag vertical;
    } alignments[] = {{0x23, Qt::AlignRight, Qt::AlignVCenter},
                      {0x18, Qt::AlignRight, Qt::AlignBottom},
                      {0x31, Qt::AlignLeft, Qt::AlignTop},
                      {0x02, Qt::AlignCenter, Qt::AlignTop}};
    for (const Alignment& a : alignments) {
        EXPECT_EQ(Mappings::mapHorzAlignMent(static_cast<PI::E_AlignStyle>(a.style)), a.horizontal) << a.style;
        EXPECT_EQ(Mappings::mapVertAlignMent(static_cast<PI::E_AlignStyle>(a.style)), a.vertical) << a.style;
    }
    // Only these four weights are checked; the weights between them are left open.
    EXPECT_EQ(Mappings::mapWeight(7), QFont::Bold);
    EXPECT_EQ(Mappings::mapWeight(6), QFont::Normal);
    EXPECT_EQ(Mappings::mapWeight(1), QFont::Light);
    EXPECT_EQ(Mappings::mapWeight(9), QFont::Black);

    // The plain font is checked for its pixel size and percentage letter spacing. The bold, italic
    // and underlined font is checked for zero spacing and its three styles.
    const PeQt::FontProperties upright("Arial", 100, QFont::Normal, false, false);
    EXPECT_EQ(upright.font().pixelSize(), 264);
    EXPECT_EQ(upright.font().letterSpacing(), 105);
    EXPECT_EQ(upright.font().letterSpacingType(), QFont::PercentageSpacing);
    const PeQt::FontProperties italic("Arial", 100, QFont::Bold, true, true);
    EXPECT_EQ(italic.font().letterSpacing(), 0);
    EXPECT_TRUE(italic.font().italic());
    EXPECT_TRUE(italic.font().underline());
    EXPECT_EQ(italic.font().weight(), QFont::Bold);
}

TEST(PageModel, PrintedFormsHaveBlackText) {
    LayoutManager pages;
    // Builds a landscape page holding a red text box on a green background and an item that is not
    // printable.
    auto* page = new PageLayoutImpl(PI::LANDSCAPE);
    const auto red = rendertest::textBox("rot", 1000, 400);
    red->setItemColor(0xff, 0, 0);
    red->setBackgroundColor(0x00ff00);
    // A clone is added, so the page holds its own copy of the box.
    page->addItem(red->clone());
    page->addItem(new PrintableFontItemImpl);  // not printable: left out
    pages.addPage(page);
    pages.setForm(true);
    // The layout is done once for printing and once not. Printing a form turns text black;
    // otherwise the item's red stays.
    for (bool printing : {true, false}) {
        PeQt::LayoutedPagesQt qt;
        qt.setLayoutedPages(&pages, printing);
        ASSERT_EQ(qt.getPageCount(), 1);
        EXPECT_EQ(qt.getPage(0)->getOrientation(), PeQt::PageLayoutQt::LANDSCAPE);
        // The bare font item is dropped, leaving only the text box.
        ASSERT_EQ(qt.getPage(0)->getItemCount(), 1);
        const auto* text = dynamic_cast<const PeQt::PrintableTextItemQt*>(qt.getPage(0)->getItemList()[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getItemColor(), printing ? QColor(Qt::black) : QColor(Qt::red));
        // The rectangle keeps its layout coordinates unchanged.
        EXPECT_EQ(text->getItemRect(), QRect(QPoint(0, 0), QPoint(1000, 400)));
        EXPECT_TRUE(text->getTextItemProperties().hasItemBackgroundColor());
        // The background colour is carried over in both modes.
        EXPECT_EQ(text->getTextItemProperties().getItemBackgroundColor(), QColor(0, 0xff, 0));
    }
}

TEST(PageModel, PagesOutsideTheListThrow) {
    LayoutManager pages;
    pages.addPage(new PageLayoutImpl(PI::PORTRAIT));
    pages.addPage(new PageLayoutImpl(PI::PORTRAIT));
    PeQt::LayoutedPagesQt qt;
    qt.setLayoutedPages(&pages, false);
    // Index 1 is the last valid page of the two.
    EXPECT_NE(qt.getPage(1), nullptr);
    // Both one below the range and one past it must throw.
    for (int index : {-1, 2}) {
        try {
            qt.getPage(index);
            ADD_FAILURE() << "no exception for " << index;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "LayoutedPagesQt::getPage. Index out of range.");
            // The exception is a PaginatorException, caught here as std::exception.
            EXPECT_NE(dynamic_cast<const PaginatorException*>(&e), nullptr);
        }
    }
    // A null page list leaves no Qt pages.
    qt.setLayoutedPages(nullptr, false);
    EXPECT_EQ(qt.getPageCount(), 0);
}
