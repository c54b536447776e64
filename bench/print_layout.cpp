// Laying print forms out into pages on the test device. A 50-page
// document of boxes of 1 to 5 lines with split points, keep-together
// heights and a header showing the page number is laid out beside
// QTextDocument paginating the same texts at the same page height (goal:
// within half its time); both count the texts they placed. Worst case:
// columns of boxes that split side by side (break behaviour 2) and file
// their rests back on every page; 100 pages within 2.2 times 50. A chapter
// of 100,000 boxes takes about twice the time of 50,000.

#include "datamodel/layout/DMPrintManager.h"
#include "datamodel/layout/LayoutedPages.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeData.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/model/FakeRenderingDevice.h"
#include "testkit/model/NodeTestTree.h"
#include "testkit/model/PrintTestElements.h"

#include "bench/support/WidgetApplication.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace pf = testkit::print;
using testkit::ScriptElement;
using testkit::printtest::quoted;
using testkit::printtest::testItem;

constexpr int kColumnChars = 50;  // a box 5000 wide holds 50 characters
constexpr int kBoxes = 1250;      // about 50 pages of boxes of 3 lines on average

// A word of 45 characters fills one line of a box.
std::string lineWord(int i) {
    std::string word = "Zeile" + std::to_string(i);
    word.resize(45, 'x');
    return word;
}

std::string boxText(int box) {
    std::string text;
    const int lines = 1 + box % 5;
    for (int line = 0; line < lines; ++line) text += (line ? " " : "") + lineWord(box * 5 + line);
    return text;
}

// A form, its file, the tree it runs over and a manager that loaded it.
class LoadedForm {
public:
    explicit LoadedForm(const testkit::ScriptAssembler& form) : m_root(m_schema) {
        m_root.setIndex(Node::ID_ROOT);
        m_schema.m_root = &m_root;
        m_schema.getDataFile().m_newFile = false;
        const std::string path = m_dir.path().toStdString() + "/bench.frb";
        m_loaded = form.writeFile(path) && m_manager.read(path, true);
    }
    ~LoadedForm() { m_schema.m_root = nullptr; }

    // Lays the form out anew; false when the run failed.
    bool layOut() {
        return m_loaded &&
               m_manager.execute(false, m_schema, &m_device, &m_vars, true, 1, PrintInterface::LAST_PAGE);
    }
    LayoutedPages& pages() { return m_manager.layoutManager(); }
    const std::string& errors() const { return m_manager.errorText(); }
    testkit::FakeRenderingDevice& device() { return m_device; }

private:
    QTemporaryDir m_dir;
    DMSchemaContext m_schema;
    nodetest::Composite m_root;
    testkit::FakeRenderingDevice m_device;
    PrintInterface::RunTimeVars m_vars;
    testkit::printtest::TestFactory m_factory;
    DMPrintManager m_manager{&m_factory};
    bool m_loaded = false;
};

// Body text items on all pages and the words they hold (the header's page
// numbers left out).
struct Placed {
    long items = 0;
    long words = 0;
};
Placed placedText(LayoutedPages& pages) {
    Placed placed;
    for (int p = 0; p < pages.getPageCount(); ++p) {
        PageLayout* page = pages.getPage(p);
        PageLayout::ItemIterator it = page->beginIteration();
        while (const LayoutItem* item = page->getNextItem(it)) {
            const std::string text = item->asPrintable()->getItemText();
            if (text.rfind("Zeile", 0) != 0) continue;
            placed.items += 1;
            std::istringstream words(text);
            for (std::string word; words >> word;) placed.words += 1;
        }
    }
    return placed;
}

testkit::ScriptAssembler documentForm() {
    std::vector<ScriptElement> elements{pf::header({testItem(5000, 400, "page"), pf::pos(0, pf::kAutomatic)})};
    for (int box = 0; box < kBoxes; ++box) {
        if (box % 5 == 0) elements.push_back(pf::need(1200));
        const int lines = 1 + box % 5;
        elements.push_back(testItem(5000, 400 * lines, quoted(boxText(box)), 1));
        elements.push_back(pf::pos(0, pf::kAutomatic));
        if (box % 7 == 6) elements.push_back(pf::split(0));
    }
    elements.push_back(pf::endOfDocument());
    return pf::form(elements);
}

long documentWords() {
    long words = 0;
    for (int box = 0; box < kBoxes; ++box) words += 1 + box % 5;
    return words;
}

void BM_LayOutDocument50Pages(benchmark::State& state) {
    LoadedForm form(documentForm());
    long calls = 0;
    long pages = 0;
    for (auto _ : state) {
        const long before = form.device().calls;
        if (!form.layOut()) {
            state.SkipWithError(form.errors().c_str());
            break;
        }
        calls += form.device().calls - before;
        pages = form.pages().getPageCount();
        state.PauseTiming();
        const bool all = placedText(form.pages()).words == documentWords();
        state.ResumeTiming();
        if (!all) {
            state.SkipWithError("not every text was placed");
            break;
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["device_calls_per_page"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations()) / static_cast<double>(pages);
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_LayOutDocument50Pages)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentPaginates50Pages(benchmark::State& state) {
    bench::widgetApplication();
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(10);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.lineSpacing();
    // The same column and lines per page as the form: 50 characters, 74
    // lines (29700 / 400).
    const QSizeF page(metrics.horizontalAdvance(QString(kColumnChars, 'x')) + 1, lineHeight * 74);
    QStringList texts;
    for (int box = 0; box < kBoxes; ++box) texts << QString::fromStdString(boxText(box));
    int pages = 0;
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setPageSize(page);
        document.setPlainText(texts.join('\n'));
        pages = document.pageCount();
        if (document.blockCount() != kBoxes) state.SkipWithError("not every text was placed");
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_QTextDocumentPaginates50Pages)->Unit(benchmark::kMillisecond);

// Rows of three long boxes side by side, each splitting on every page and
// filing its rest back; pages as the argument.
testkit::ScriptAssembler columnsForm(int pages) {
    constexpr int linesPerBox = 100;  // 40000 high, 1.35 pages
    const int rows = pages * 29700 / (linesPerBox * 400);
    std::vector<ScriptElement> elements;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 3; ++column) {
            std::string text;
            for (int line = 0; line < linesPerBox; ++line) text += (line ? " " : "") + lineWord(line);
            elements.push_back(pf::pos(column * 7000, pf::kUnchanged));
            elements.push_back(testItem(5000, linesPerBox * 400, quoted(text), 2));
        }
        elements.push_back(pf::pos(0, pf::kAutomatic));
    }
    elements.push_back(pf::endOfDocument());
    return pf::form(elements);
}

void BM_LayOutColumnsOfSplitBoxes(benchmark::State& state) {
    LoadedForm form(columnsForm(static_cast<int>(state.range(0))));
    int pages = 0;
    for (auto _ : state) {
        if (!form.layOut()) {
            state.SkipWithError(form.errors().c_str());
            break;
        }
        pages = form.pages().getPageCount();
    }
    state.counters["pages"] = pages;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutColumnsOfSplitBoxes)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Blocks hold at most 65535 elements: the boxes go into blocks of 1000.
testkit::ScriptAssembler longChapterForm(int boxes) {
    std::vector<ScriptElement> blocks;
    std::vector<ScriptElement> elements;
    for (int box = 0; box < boxes; ++box) {
        elements.push_back(testItem(5000, 400, quoted(lineWord(box % 1000)), 1));
        elements.push_back(pf::pos(0, pf::kAutomatic));
        if (elements.size() == 1000) {
            blocks.push_back(testkit::script::block(elements));
            elements.clear();
        }
    }
    if (!elements.empty()) blocks.push_back(testkit::script::block(elements));
    blocks.push_back(pf::endOfDocument());
    return pf::form(blocks);
}

void BM_LayOutLongChapter(benchmark::State& state) {
    LoadedForm form(longChapterForm(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        if (!form.layOut()) {
            state.SkipWithError(form.errors().c_str());
            break;
        }
        state.PauseTiming();
        const bool all = placedText(form.pages()).items == state.range(0);
        state.ResumeTiming();
        if (!all) {
            state.SkipWithError("not every box was placed");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutLongChapter)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
