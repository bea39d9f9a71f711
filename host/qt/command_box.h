#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <QString>
#include <QTextLayout>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/command_box_size.h"
#include "core/command_text_lines.h"

class QPushButton;

namespace pellomar {

// The text of the command box: the command line as it is, each argument drawn as its own
// left-to-right run, in lines cut only between arguments (core/command_text_lines), laid out
// anew at every width. Read-only, selectable by mouse and keyboard; Ctrl+C copies the selection
// and assistive technology reads the text, both exactly the command line.
class CommandText : public QAbstractScrollArea, public CommandTextLayout {
  public:
    explicit CommandText(const QString& commandLine, QWidget* parent = nullptr);
    ~CommandText() override;

    const QString& commandLine() const { return commandLine_; }

    // The lines at the present width, their pieces' positions in the command line.
    const std::vector<TextLine>& lines() const { return lines_; }
    int lineHeight() const { return lineHeight_; }
    // The room around the lines inside the viewport.
    int margin() const { return margin_; }
    // The width the widest line takes when laid out within `width`, margins included.
    int widthWithin(int width) override;
    // The height of all lines at the present width, margins included.
    int heightOfLines() const override;

    qsizetype cursorPosition() const { return cursor_; }
    qsizetype selectionStart() const { return std::min(anchor_, cursor_); }
    qsizetype selectionEnd() const { return std::max(anchor_, cursor_); }
    void select(qsizetype anchor, qsizetype cursor);
    void copy() const;
    // Between characters: the position nearest to a point of the viewport, and the rectangle
    // a character takes there.
    qsizetype positionAt(QPointF point) const;
    QRectF characterRect(qsizetype position) const;
    void scrollToPosition(qsizetype position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    QSize sizeHint() const override;

  private:
    struct Place {
        std::size_t line = 0;
        std::size_t piece = 0;
    };

    void layOut(int width);
    void fitTo(int width);
    void updateScrollBar();
    Place placeOf(qsizetype position) const;
    QTextLayout& drawnPiece(const LinePiece& piece) const;
    QPointF topLeftOf(std::size_t line, const LinePiece& piece) const;

    QString commandLine_;
    std::vector<TextSpan> words_;
    std::vector<bool> characterStarts_;
    std::vector<TextLine> lines_;
    int laidOutWidth_ = -1;
    int widestLine_ = 0;
    int lineHeight_ = 1;
    int margin_ = 4;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    // Each piece is shaped when it is first drawn, so a long line costs only what shows.
    mutable std::unordered_map<std::size_t, std::unique_ptr<QTextLayout>> drawn_;
};

// The box that shows the command line before the tool starts: as wide as its widest line
// needs, within two thirds of the screen, as high as its lines within two thirds, then
// scrolled; resized, its text is laid out anew. Caption, no icon and one OK button, as the
// other boxes.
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

}  // namespace pellomar
