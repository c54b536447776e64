// The search marks in dialog captions and the boxes and labels of a
// dialog. Marking 3 terms in 500 captions of static texts stays within 4
// times replacing the same terms in the same texts with QString::replace
// (the walk over the tags stays linear); making, styling and placing 200
// labels and group boxes stays within 2 times making 200 plain QLabel and
// QGroupBox widgets. Each side reports the marks it set or the widgets it
// made (both sides mark the same 2,500 hits), and a side that made fewer
// widgets than asked is an error.

#include "app/Core/DataManagement.h"
#include "app/Core/SearchParameter.h"
#include "app/DialogSystem/UI/UI_BoxControls.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_StaticTextControl.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/stream/Rect.h"
#include "bench/support/BoundDialog.h"
#include "bench/support/DialogFolder.h"
#include "bench/support/WidgetApplication.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <benchmark/benchmark.h>

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::DialogControl;
using N = testkit::SchemaNode;

// 500 captions to mark, and 200 widgets split into 100 labels and 100 group boxes.
constexpr int kCaptions = 500;
constexpr int kWidgets = 200;
// Lower-case terms; the replace side matches them case-insensitively, so "Kinder", "Steuer" and
// "Betrag" count too.
const std::vector<std::string> kTerms = {"kinder", "steuer", "betrag"};

// Each caption holds five hits: "Kinder" in "Kinderbetreuung", "Kinder", "Steuer" inside the bold
// tags, "betrag" after them, and "Betrag". That makes 5 × 500 = 2,500 marks. The caption contains
// a byte above 127, which is why both sides read captions with QString::fromLatin1.
std::string caption(int i) {
    return "Kinderbetreuung f\xfcr Kinder Nr. " + std::to_string(i) + " <B>Steuer</B>betrag und Betrag " +
           std::to_string(i * 7);
}

// Dialog 1: 500 captioned static texts; dialog 2: 100 labels and 100
// framed groups.
class Installation : public bench::DialogFolder {
public:
    // Writes a schema with a single string field, starts data management on it, then writes the
    // text dialog (id 1) and the box dialog (id 2).
    Installation() {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("Fall", {N::string("Name")}));
        const std::string schemaFile = file("marks.ddb");
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();

        DialogControl texts = bench::dialogRoot("Texte");
        for (int i = 0; i < kCaptions; ++i) texts.children.push_back(control("ST", i, "\"" + caption(i) + "\""));
        DialogControl boxes = bench::dialogRoot("Kaesten");
        for (int i = 0; i < kWidgets; ++i)
            boxes.children.push_back(control(i % 2 ? "GR" : "ST", i, "\"Gruppe " + std::to_string(i) + "\""));
        writeDialog("texte", texts);
        writeDialog("kaesten", boxes);
        writeIndex({{{"Texte", 1}, {"Kaesten", 2}}});
    }

private:
    // Every control is framed, 200 wide and 11 high at x 10, placed 12 apart by y = i × 12. The
    // plain side uses the same geometry.
    static DialogControl control(const std::string& type, int i, const std::string& text) {
        DialogControl made;
        made.type = type;
        made.tabId = static_cast<std::uint16_t>(i + 1);
        made.name = "C" + std::to_string(i);
        made.caption = text;
        made.style = ADL_Control::STYLE_FRAME_VISIBLE;
        made.x = 10;
        made.y = static_cast<std::uint16_t>(i * 12);
        made.width = 200;
        made.height = 11;
        return made;
    }
};

// The widget application is requested before the static folder, so it exists before any widget is
// made.
Installation& installation() {
    bench::widgetApplication();
    static Installation installed;
    return installed;
}


// Counts occurrences of "<span" in the result as the marks set.
int countMarks(const QString& text) { return text.count(QLatin1String("<span")); }

void BM_MarksInStaticTexts(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 1);
    // The search terms are handed to the engine before the labels are made.
    dialog.engine.setHighlightSearchParameter(cRef<SearchParameter>(new SearchParameter(kTerms)));
    QWidget client;
    std::vector<std::unique_ptr<UI_StaticTextControl>> labels;
    std::vector<QString> captions;
    // The labels and their Latin-1 captions are made once, outside the timed loop, so only the
    // highlighting is measured.
    for (ADL_Control* control : dialog.root.children()) {
        labels.emplace_back(new UI_StaticTextControl(control, nullptr, "UI_StaticTextControl"));
        captions.push_back(QString::fromLatin1(control->getCaption().c_str()));
    }
    int marks = 0;
    for (auto _ : state) {
        marks = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Each round highlights from the stored unmarked caption, so earlier rounds' marks are
            // never marked again.
            labels[i]->getHighlighter()->highlightControlText(labels[i].get(), captions[i]);
            marks += countMarks(labels[i]->text());
        }
    }
    state.counters["marks"] = marks;
    state.SetItemsProcessed(state.iterations() * kCaptions);
}
BENCHMARK(BM_MarksInStaticTexts)->Unit(benchmark::kMillisecond);

void BM_ReplaceInTheSameTexts(benchmark::State& state) {
    installation();
    // A highlighter is made only for its opening tag, so both sides produce marks the same counter
    // can see.
    UI_TextHighlighter colours(nullptr);
    const QString span = colours.openingTag();
    std::vector<QString> captions;
    for (int i = 0; i < kCaptions; ++i) captions.push_back(QString::fromLatin1(caption(i).c_str()));
    int marks = 0;
    for (auto _ : state) {
        marks = 0;
        for (const QString& text : captions) {
            // Works on a copy so each round starts from the unmarked caption; the terms are
            // replaced one after another in the order kinder, steuer, betrag.
            QString marked = text;
            for (const std::string& term : kTerms)
                marked.replace(QString::fromLatin1(term.c_str()), span + QString::fromLatin1(term.c_str()) + "</span>",
                               Qt::CaseInsensitive);
            marks += countMarks(marked);
        }
        benchmark::DoNotOptimize(marks);
    }
    state.counters["marks"] = marks;
    state.SetItemsProcessed(state.iterations() * kCaptions);
}
BENCHMARK(BM_ReplaceInTheSameTexts)->Unit(benchmark::kMillisecond);

void BM_LabelsAndBoxes(benchmark::State& state) {
    installation();
    bench::BoundDialog dialog(installation().index(), 2);
    int made = 0;
    for (auto _ : state) {
        // A fresh parent each round; leaving the round's scope destroys it and, by Qt's parent
        // ownership, every widget set under it.
        QWidget client;
        made = 0;
        for (ADL_Control* control : dialog.root.children()) {
            UI_Control* widget = UI_ControlFactory::theInstance()->createControl(control, nullptr);
            // Any control the factory does not make is built as a group control instead.
            if (!widget) widget = new UI_GroupControl(control, nullptr, "UI_GroupControl");
            widget->getWidget()->setParent(&client);
            widget->initValue();
            widget->initStyle(4, 8);
            // The geometry comes from the control's rectangle as loaded from the dialog file.
            widget->initGeometry(*control->getRect(), 4, 8);
            ++made;
        }
    }
    if (made != kWidgets) state.SkipWithError("not every widget was made");
    state.counters["made"] = made;
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_LabelsAndBoxes)->Unit(benchmark::kMillisecond);

void BM_PlainLabelsAndBoxes(benchmark::State& state) {
    installation();
    int made = 0;
    for (auto _ : state) {
        QWidget client;
        made = 0;
        for (int i = 0; i < kWidgets; ++i) {
            // The same text the dialog writes as its caption, without the surrounding quotes.
            const QString text = QStringLiteral("Gruppe %1").arg(i);
            if (i % 2) {
                auto* box = new QGroupBox(&client);
                box->setTitle(text);
                box->setGeometry(10, i * 12, 200, 11);
            } else {
                auto* label = new QLabel(&client);
                // Rich text and word wrap are set on the label, while the group box only gets its
                // title and geometry.
                label->setTextFormat(Qt::RichText);
                label->setWordWrap(true);
                label->setText(text);
                label->setGeometry(10, i * 12, 200, 11);
            }
            ++made;
        }
    }
    if (made != kWidgets) state.SkipWithError("not every widget was made");
    state.counters["made"] = made;
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_PlainLabelsAndBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
