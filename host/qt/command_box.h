#pragma once

#include <QDialog>
#include <QString>
#include <QTextEdit>

class QMimeData;
class QPushButton;

namespace pellomar {

// The text of the command box: read-only, selectable by mouse and keyboard, and copied exactly
// as the command line reads, without the marks that only steer its layout.
class CommandText : public QTextEdit {
  public:
    explicit CommandText(const QString& commandLine, QWidget* parent = nullptr);

    const QString& commandLine() const { return commandLine_; }

  protected:
    QMimeData* createMimeDataFromSelection() const override;

  private:
    QString commandLine_;
};

// The box that shows the command line before the tool starts: the whole of it however long,
// never wider than the screen, scrolled when it must be. Each argument is laid out as an
// isolated left-to-right run that breaks only where it is longer than a line; lines wrap
// between arguments. Caption, no icon and one OK button, as the other boxes.
class CommandBox : public QDialog {
  public:
    CommandBox(const QString& commandLine, const QString& caption, QWidget* owner);

    const QString& commandLine() const { return text_->commandLine(); }
    CommandText* commandText() const { return text_; }
    QPushButton* okButton() const { return ok_; }

  private:
    CommandText* text_;
    QPushButton* ok_;
};

// The command line as the box lays it out: each word between bidi isolates (LRI ... PDI), word
// joiners between the characters of a word, so that lines break only between words. Every such
// mark is ours: a hidden character of a name is never in the shown text, only its code.
QString laidOutCommandLine(const QString& commandLine);
// The command line a laid out text reads as: the marks taken out again.
QString withoutLayoutMarks(QString laidOut);

}  // namespace pellomar
