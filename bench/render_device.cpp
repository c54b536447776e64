// Measuring text with real fonts. The Qt rendering device's splitText and
// getTextSize on texts of 10, 100 and 1,000 words beside QTextLayout
// breaking the same text in the same font at the same width (goal: within
// 2.5 times); both find the same first line and the same number of lines.
// A document of about 30 pages laid out through the layout bridge on the
// Qt device beside QTextDocument paginating the same texts (goal: within 4
// times); both place every text.

#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/model/DMSchemaContext.h"
#include "render/LayoutEngine.h"
#include "render/RenderingDeviceQt.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/model/NodeTestTree.h"

#include "bench/support/WidgetApplication.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <sstream>
#include <string>

namespace {

namespace pf = testkit::print;

// Used as the item's width, as QTextLayout's line width and as QTextDocument's page width alike.
constexpr int kBoxWidth = 8000;

// Takes pool[(i * 7) % 10]. Because 7 and 10 share no factor, every ten words use each entry once,
// starting Einkommen, Werbungskosten, die, Steuer.
std::string words(int count) {
    static const char* const pool[] = {"Einkommen", "Steuer", "Erklaerung", "und", "die", "Kinder", "Betrag",
                                       "Werbungskosten", "im", "Jahr"};
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(i ? " " : "") + pool[(i * 7) % 10];
    return text;
}

// Builds the one text box both sides measure: Arial, size 100, kBoxWidth wide and 400 high.
std::unique_ptr<PrintItemTextBox> box(const std::string& text) {
    auto item = std::make_unique<PrintItemTextBox>(1);
    item->setFontFace("Arial");
    item->setFontSize(100);
    item->setItemText(text);
    item->setItemRect(0, 0, kBoxWidth, 400);
    return item;
}

// The font and width the device measures with, for the floor.
QFont measuringFont(const PrintItemTextBox& item) {
    // Maps the item to the device's Qt text item and takes its font, so the floor measures with
    // the font the device derives. The mapped item is freed on return.
    std::unique_ptr<PeQt::PrintableTextItemQt> qt(PeQt::Mappings::createQtTextItem(&item, false));
    return qt->getFontProperties().font();
}

struct Lines {
    int firstLength = 0;
    int count = 0;
};
// With all false the loop ends after the first line, so only firstLength is meaningful. With all
// true, count is the number of lines at kBoxWidth.
Lines layOutWithQTextLayout(const QString& text, const QFont& font, bool all) {
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks at word boundaries, and inside a word only when that word alone is wider than the
    // line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Lines lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kBoxWidth);
        // count++ == 0 holds only on the first pass, which records the first line's length in
        // characters.
        if (lines.count++ == 0) lines.firstLength = line.textLength();
        if (!all) break;
    }
    layout.endLayout();
    return lines;
}

void BM_DeviceSplitText(benchmark::State& state) {
    bench::widgetApplication();
    const std::string text = words(static_cast<int>(state.range(0)));
    const auto item = box(text);
    PeQt::RenderingDeviceQt device;
    // The floor is computed once before the loop, from the same text and the device's own font.
    const Lines floor = layOutWithQTextLayout(QString::fromStdString(text), measuringFont(*item), false);
    for (auto _ : state) {
        int kept = 0;
        int next = 0;
        device.splitText(text.c_str(), item.get(), PI::BREAK_SPLIT, kept, next);
        // kept and firstLength are both character counts, and they agree because the pool words
        // are plain ASCII. A text that fits one line also passes when kept covers all of it.
        if (kept != floor.firstLength && !(floor.count == 1 && kept == static_cast<int>(text.size()))) {
            state.SkipWithError("the first line differs from QTextLayout's");
            break;
        }
    }
}
BENCHMARK(BM_DeviceSplitText)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_QTextLayoutFirstLine(benchmark::State& state) {
    bench::widgetApplication();
    const std::string text = words(static_cast<int>(state.range(0)));
    const QFont font = measuringFont(*box(text));
    const QString qtext = QString::fromStdString(text);
    // DoNotOptimize keeps the layout from being dropped because its result goes unused.
    for (auto _ : state) benchmark::DoNotOptimize(layOutWithQTextLayout(qtext, font, false).firstLength);
}
BENCHMARK(BM_QTextLayoutFirstLine)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DeviceTextSize(benchmark::State& state) {
    bench::widgetApplication();
    const std::string text = words(static_cast<int>(state.range(0)));
    const auto item = box(text);
    PeQt::RenderingDeviceQt device;
    const Lines floor = layOutWithQTextLayout(QString::fromStdString(text), measuringFont(*item), true);
    // Measured once, outside the timed loop.
    const int lineHeight = device.getFontHeight(item.get());
    for (auto _ : state) {
        PI_Point size;
        device.getTextSize(text.c_str(), item.get(), size);
        // Rounds the height to the nearest whole line count; with lineHeight 115 and size.y 345,
        // (345 + 57) / 115 = 3.
        if ((size.y + lineHeight / 2) / lineHeight != floor.count) {
            state.SkipWithError("the lines differ from QTextLayout's");
            break;
        }
    }
}
BENCHMARK(BM_DeviceTextSize)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_QTextLayoutAllLines(benchmark::State& state) {
    bench::widgetApplication();
    const std::string text = words(static_cast<int>(state.range(0)));
    const QFont font = measuringFont(*box(text));
    const QString qtext = QString::fromStdString(text);
    for (auto _ : state) benchmark::DoNotOptimize(layOutWithQTextLayout(qtext, font, true).count);
}
BENCHMARK(BM_QTextLayoutAllLines)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// --- a document through the layout bridge ---------------------------------------

constexpr int kDocumentBoxes = 600;  // about 30 pages of boxes of 1 to 5 lines

// 8 + 14 · (box % 5) words, cycling 8, 22, 36, 50, 64; box 7 gets 36.
std::string documentText(int box) { return words(8 + (box % 5) * 14); }

// Counts the device's measuring calls.
class CountingDevice : public PeQt::RenderingDeviceQt {
public:
    // Each override adds one to calls and then delegates to the Qt device, so the count matches
    // the measuring calls the engine makes.
    PI_Point getTextSize(const char* text, const PrintableFontItem* item, PI_Point& size) const override {
        ++calls;
        return RenderingDeviceQt::getTextSize(text, item, size);
    }
    PI_Point splitText(const char* text, const PrintableFontItem* item, PI::E_BoxBreakBehav behaviour, int& kept,
                       int& next, SplitBehaviour* split) const override {
        ++calls;
        return RenderingDeviceQt::splitText(text, item, behaviour, kept, next, split);
    }
    int getFontHeight(const PrintableFontItem* item) const override {
        ++calls;
        return RenderingDeviceQt::getFontHeight(item);
    }
    // Declared mutable because the counted methods are const.
    mutable long calls = 0;
};

void BM_LayoutEngineDocument30Pages(benchmark::State& state) {
    bench::widgetApplication();
    std::vector<testkit::ScriptElement> elements{pf::margin(1500, 1500, 1000, 1500)};
    for (int i = 0; i < kDocumentBoxes; ++i) {
        pf::Box text = pf::Box::literal(documentText(i), kBoxWidth, pf::kAutomatic);
        text.breakBehaviour = 1;
        elements.push_back(pf::box(text));
        elements.push_back(pf::pos(0, pf::kAutomatic));
    }
    elements.push_back(pf::endOfDocument());
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dokument.frb";
    pf::form(elements).writeFile(path);

    DMSchemaContext schema;
    nodetest::Composite root(schema);
    root.setIndex(Node::ID_ROOT);
    schema.m_root = &root;
    schema.getDataFile().m_newFile = false;
    PeQt::LayoutEngine engine;
    engine.setRootNode(&root);
    CountingDevice device;
    const QList<PeQt::RenderUnit> units{
        PeQt::RenderUnit(PeQt::RenderUnitContext(), QString::fromStdString(path), "Dokument")};
    const PeQt::LayoutEngineOptions options(PeQt::LayoutEngineOptions::IMAGES, false, false);
    long expectedWords = 0;
    // Each cycle of five boxes adds 8 + 22 + 36 + 50 + 64 = 180 words, so 600 boxes expect 21,600.
    for (int i = 0; i < kDocumentBoxes; ++i) expectedWords += 8 + (i % 5) * 14;
    int pages = 0;
    long calls = 0;
    for (auto _ : state) {
        // device.calls grows across iterations, so only this run's difference is added.
        const long before = device.calls;
        pages = engine.doLayout(units, options, device);
        calls += device.calls - before;
        state.PauseTiming();
        long placed = 0;
        // Counts the words of text items only: the dynamic_cast skips other item types, and
        // SkipEmptyParts ignores runs of blanks.
        for (int p = 0; p < pages; ++p)
            for (const PeQt::IPrintableItemQt* item : engine.getLayoutedPages()->getPage(p)->getItemList())
                if (const auto* text = dynamic_cast<const PeQt::PrintableTextItemQt*>(item))
                    placed += text->getItemText().split(' ', Qt::SkipEmptyParts).size();
        state.ResumeTiming();
        // A run that yields no page fails as well.
        if (pages <= 0 || placed != expectedWords) {
            state.SkipWithError("not every text was placed");
            break;
        }
    }
    schema.m_root = nullptr;
    state.counters["pages"] = pages;
    state.counters["device_calls_per_page"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations()) / std::max(1, pages);
}
BENCHMARK(BM_LayoutEngineDocument30Pages)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentPaginates30Pages(benchmark::State& state) {
    bench::widgetApplication();
    // Only serves to derive the measuring font; its text does not matter.
    const auto item = box("x");
    QStringList texts;
    for (int i = 0; i < kDocumentBoxes; ++i) texts << QString::fromStdString(documentText(i));
    const QFont font = measuringFont(*item);
    int pages = 0;
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setPageSize(QSizeF(kBoxWidth, 29700 - 3000));
        // Joining with '\n' makes one block per text, so blockCount equals kDocumentBoxes when
        // every text is kept.
        document.setPlainText(texts.join('\n'));
        pages = document.pageCount();
        if (document.blockCount() != kDocumentBoxes) {
            state.SkipWithError("not every text was placed");
            break;
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_QTextDocumentPaginates30Pages)->Unit(benchmark::kMillisecond);

}  // namespace
