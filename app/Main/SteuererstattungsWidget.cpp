/*
 * Builds the status-bar result display and keeps it in step with the observed result node. The
 * constructor reads label texts, colours and fonts before building widgets, because initWidget
 * hides the text label when no label text exists. Each label gets its own click emitter, and all
 * emitters lead to one slot that runs the online-info command. notifyDirty switches both labels to
 * the grey italic variants; notifyClean re-reads the node and restores the normal fonts with
 * sign-dependent texts and colours.
 */
#include "app/Main/SteuererstattungsWidget.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/QtExtensions/ClickEmitter.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/QtExtensions/PixmapManager.h"
#include "base/ApplicationInfo.h"
#include "base/StringFunctions.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>

namespace {

constexpr const char* kResultPath = "/.System.Program.OnlineInfo.Result";
constexpr const char* kOnlineInfoCommand = "ViewOnlineInfo";
constexpr const char* kHelpKey = "AktuelleSteuerErsparnis";

Node* resultNode() { return cDataManagement::theInstance()->GetNode(NDX(kResultPath)); }

// " text " of a STRING node, else empty.
QString labelText(const char* path) {
    Node* node = cDataManagement::theInstance()->GetNode(NDX(path));
    if (!node) return QString();
    const DataType value = node->get();
    if (value.getType() != DataType::STRING) return QString();
    return QLatin1Char(' ') + Encoding::toQString(value.getString()) + QLatin1Char(' ');
}

// A missing command counts as not executable.
bool commandExecutable(const char* name) {
    const Command* command = CommandRegistry::theInstance()->getCommand(name);
    return command && command->isExecutable();
}

}  // namespace

SteuererstattungsWidget::SteuererstattungsWidget(QWidget* parent)
    : QWidget(parent), DMSingleNodeObserverAdapter(resultNode()) {
    initTexts();
    initColors();
    initFonts();
    initWidget();
}

SteuererstattungsWidget::~SteuererstattungsWidget() = default;

void SteuererstattungsWidget::initTexts() {
    const QString positive = labelText("/.System.Program.OnlineInfo.ResultLabelPositiv");
    const QString negative = labelText("/.System.Program.OnlineInfo.ResultLabelNegativ");
    // With neither text defined, both stay empty, which hides the text label and disables sign
    // colouring. With only one defined, it serves for both signs; for example, a lone positive
    // text " Erstattung " is shown for back payments too.
    if (positive.isEmpty() && negative.isEmpty()) return;
    m_positiveText = positive.isEmpty() ? negative : positive;
    m_negativeText = negative.isEmpty() ? positive : negative;
}

void SteuererstattungsWidget::initColors() {
    m_refundColor = JVXColors::getColor("SteuererstattungFontColor", QColor(255, 0, 0));
    m_paymentColor = JVXColors::getColor("SteuernachzahlungFontColor", QColor(255, 255, 255));
    // The dirty palette copies the widget's palette as it is at construction time and changes only
    // the text to grey.
    m_dirtyPalette = palette();
    m_dirtyPalette.setBrush(QPalette::All, QPalette::WindowText, QColor(128, 128, 128));
}

void SteuererstattungsWidget::initFonts() {
    const QFont base = JVXFonts::theInstance()->getFont(QStringLiteral("Steuererstattung"));
    m_valueFont = base;
    m_valueFont.setWeight(75);
    m_valueFont.setStyleStrategy(QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias));
    m_labelFont = base;
    // Labels are two points smaller than the value; for example, a 10-point base font gives
    // 8-point labels.
    m_labelFont.setPointSize(base.pointSize() - 2);
    m_labelFont.setStyleStrategy(QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias));
    m_dirtyValueFont = m_valueFont;
    m_dirtyValueFont.setItalic(true);
    // The dirty variants are italic copies that keep only antialiasing as their style strategy.
    m_dirtyValueFont.setStyleStrategy(QFont::PreferAntialias);
    m_dirtyLabelFont = m_labelFont;
    m_dirtyLabelFont.setItalic(true);
    m_dirtyLabelFont.setStyleStrategy(QFont::PreferAntialias);
}

QLabel* SteuererstattungsWidget::addClickableLabel(QWidget* parent, QHBoxLayout* layout, const char* name,
                                                  const char* helpKey) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWhatsThis(QString::fromLatin1(helpKey));
    layout->addWidget(label);
    // The emitter is owned through m_clickEmitters, whose lifetime is the widget's.
    auto emitter = std::make_unique<ClickEmitter>(label, Qt::LeftButton);
    connect(emitter.get(), &ClickEmitter::clicked, this, &SteuererstattungsWidget::onStatusbarResultClicked);
    m_clickEmitters.push_back(std::move(emitter));
    return label;
}

void SteuererstattungsWidget::initWidget() {
    setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("pHBoxLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The labels are laid out inside the SVG background widget, so they are drawn over the
    // gradient picture.
    auto* background = new QSvgWidget(
        Encoding::toQString(cApplicationInfo::theInstance().getFilenameInAppDir("media/erstattung_bkg.svg")), this);
    background->setObjectName(QStringLiteral("GradientWidget"));
    m_background = background;
    outer->addWidget(background);
    auto* layout = new QHBoxLayout(background);
    layout->setObjectName(QStringLiteral("GradientHBoxLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The info icon exists only if the command is executable when the widget is built; later
    // changes neither add nor remove it.
    if (commandExecutable(kOnlineInfoCommand)) {
        layout->addSpacing(5);
        QLabel* info = addClickableLabel(background, layout, "statusbarWerteInfo", "WerteInfoAnzeigen");
        info->setToolTip(QStringLiteral("Werte-Info öffnen"));
        info->setFixedWidth(20);
        info->setAlignment(Qt::AlignCenter);
        info->setPixmap(*PixmapManager::theInstance()->getPixmap("status_werteinfo"));
    }
    m_textLabel = addClickableLabel(background, layout, "statusbarResultText", kHelpKey);
    m_textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textLabel->setVisible(!(m_positiveText.isEmpty() && m_negativeText.isEmpty()));
    m_valueLabel = addClickableLabel(background, layout, "statusbarResultValue", kHelpKey);
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addSpacing(5);
}

void SteuererstattungsWidget::notifyDirty(Node*) {
    m_valueLabel->setFont(m_dirtyValueFont);
    m_textLabel->setFont(m_dirtyLabelFont);
    m_valueLabel->setPalette(m_dirtyPalette);
    m_textLabel->setPalette(m_dirtyPalette);
    // repaint paints at once instead of queueing an update, so the grey look appears before
    // control returns to the event loop.
    m_valueLabel->repaint();
    m_textLabel->repaint();
}

void SteuererstattungsWidget::notifyClean(Node* node) {
    if (!node) return;
    const DataType value = node->get();
    // A missing node or a non-currency value leaves the labels in their dirty look.
    if (value.getType() != DataType::CURRENCY) return;
    const DMCurrency amount(value.getCurrency());

    // No label text, no sign colour.
    QColor valueColor;
    if (!(m_positiveText.isEmpty() && m_negativeText.isEmpty())) {
        // Zero counts as a refund, so a result of 0.00 shows the positive text in the refund
        // colour.
        const bool refund = amount.getValue() <= 0;
        valueColor = refund ? m_refundColor : m_paymentColor;
        m_textLabel->setText(refund ? m_positiveText : m_negativeText);
    }
    // Only a leading minus is stripped. For example, -150 formats as "-150.00" plus the currency
    // text and is shown as "150.00" plus that text, with the sign conveyed by label and colour.
    const std::string text = StringFunctions::strip(
        amount.asFormatString("%.2f %s", DMCurrency::EUR), '-', StringFunctions::StripLeading);

    m_valueLabel->setFont(m_valueFont);
    // The trailing space pads the value away from the label's right edge, matching the padding
    // labelText gives the texts.
    m_valueLabel->setText(Encoding::toQString(text) + QLatin1Char(' '));
    JVXColors::setForegroundColor(m_valueLabel, valueColor);
    m_textLabel->setFont(m_labelFont);
    // The text label always takes the refund colour, whichever sign the amount has.
    JVXColors::setForegroundColor(m_textLabel, m_refundColor);
}

void SteuererstattungsWidget::onStatusbarResultClicked() {
    // The command is looked up on each click, so a missing command makes the click do nothing.
    if (Command* command = CommandRegistry::theInstance()->getCommand(kOnlineInfoCommand)) command->execute();
}
