#pragma once
// A modal runner for tests: installs itself for its lifetime, records what
// each window looked like when it was run, and answers it with the next
// scripted step: press a button, choose a file, type a password. A window
// without a step left is rejected, so nothing waits for a person.

#include "app/dialogs/ModalRunner.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace testkit {

// What a window showed when it was run.
struct SeenWindow {
    QString className;
    QString objectName;
    QString title;
    // A message box's text.
    QString text;
    QStringList buttons;
    QPointer<QWidget> parent;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowFlags flags;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasIconPixmap = false;
    // A file dialog's folder and preselected names.
    QString directory;
    QStringList selected;
};

class RecordingRunner : public ModalRunner {
public:
    using Step = std::function<int(QDialog&)>;

    RecordingRunner() : m_previous(ModalRun::setRunner(this)) {}
    ~RecordingRunner() override { ModalRun::setRunner(m_previous); }
    RecordingRunner(const RecordingRunner&) = delete;
    RecordingRunner& operator=(const RecordingRunner&) = delete;

    // Clicks the button with this text ("&" does not count).
    RecordingRunner& press(const QString& text) {
        m_steps.push_back([text](QDialog& dialog) {
            QAbstractButton* button = findButton(dialog, text);
            if (!button) throw std::runtime_error("no button " + text.toStdString());
            button->click();
            return dialog.result();
        });
        return *this;
    }
    // Names the file in a file dialog and accepts it as OK would.
    RecordingRunner& choose(const QString& path) {
        m_steps.push_back([path](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(path);
            static_cast<QDialog&>(files).accept();
            return dialog.result();
        });
        return *this;
    }
    // Types into the password fields, in order, and presses OK.
    RecordingRunner& type(const QStringList& entries) {
        m_steps.push_back([entries](QDialog& dialog) {
            const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
            for (int i = 0; i < entries.size() && i < fields.size(); ++i) {
                fields[i]->clear();
                fields[i]->insert(entries[i]);
            }
            dialog.accept();
            return dialog.result();
        });
        return *this;
    }
    RecordingRunner& cancel() {
        m_steps.push_back([](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        return *this;
    }
    RecordingRunner& then(Step step) {
        m_steps.push_back(std::move(step));
        return *this;
    }

    int run(QDialog& dialog) override {
        seen.push_back(look(dialog));
        if (m_steps.empty()) {
            dialog.reject();
            return QDialog::Rejected;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        return step(dialog);
    }

    bool finished() const { return m_steps.empty(); }

    static QAbstractButton* findButton(QWidget& dialog, const QString& text) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (QString(button->text()).remove('&') == text) return button;
        return nullptr;
    }

    std::vector<SeenWindow> seen;

private:
    static SeenWindow look(QDialog& dialog) {
        SeenWindow window;
        window.className = QString::fromLatin1(dialog.metaObject()->className());
        window.objectName = dialog.objectName();
        window.title = dialog.windowTitle();
        window.parent = dialog.parentWidget();
        window.modality = dialog.windowModality();
        window.flags = dialog.windowFlags();
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            window.text = box->text();
            window.icon = box->icon();
            window.hasIconPixmap = !box->iconPixmap().isNull();
            for (QAbstractButton* button : box->buttons()) window.buttons << button->text();
        }
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            window.directory = files->directory().absolutePath();
            window.selected = files->selectedFiles();
        }
        return window;
    }

    std::deque<Step> m_steps;
    ModalRunner* m_previous;
};

}  // namespace testkit
