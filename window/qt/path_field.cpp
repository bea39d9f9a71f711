#include "window/qt/path_field.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>

#include <string_view>

#include "host/qt/name_text.h"

namespace pellomar {

namespace {

// The first file dropped, when it is a local one. Its path is taken from the URL's own
// percent-encoded bytes: QUrl::toLocalFile would turn a byte that is not UTF-8 into U+FFFD.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) {
        return {};
    }
    const QUrl& first = data->urls().constFirst();
    if (!first.isLocalFile()) {
        return {};
    }
    if (!first.host().isEmpty()) {
        return first.toLocalFile();
    }
    const QByteArray path =
        QByteArray::fromPercentEncoding(first.path(QUrl::FullyEncoded).toLatin1());
    return nameText(std::string_view(path.constData(), static_cast<std::size_t>(path.size())));
}

// A drag of files is taken when it brings a local one and refused otherwise; false for any other
// drag, which the field handles as it would.
bool answerFileDrag(QDragMoveEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        return false;
    }
    if (droppedFile(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
    return true;
}

// The whole path, typed or shown, for whoever cannot see all of it.
void describe(QLineEdit* field, const QString& path) {
    field->setToolTip(path);
    field->setAccessibleDescription(path);
}

}  // namespace

PathField::PathField(QWidget* parent) : QLineEdit(parent) {
    QObject::connect(this, &QLineEdit::textChanged, this,
                     [this](const QString& path) { describe(this, path); });
}

void PathField::showPath(const QString& path) {
    {
        const QSignalBlocker quiet(this);
        setText(path);
    }
    setCursorPosition(static_cast<int>(path.size()));
    describe(this, path);
}

void PathField::keyPressEvent(QKeyEvent* event) {
    // Shortcuts come first, so an Alt+letter that reaches the field belongs to no available
    // button. AltGr arrives as its own modifier, or as Ctrl+Alt, and still types.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
        !event->text().isEmpty() && event->text().front().isPrint()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PathField::dragEnterEvent(QDragEnterEvent* event) {
    if (!answerFileDrag(event)) {
        QLineEdit::dragEnterEvent(event);
    }
}

void PathField::dragMoveEvent(QDragMoveEvent* event) {
    if (!answerFileDrag(event)) {
        QLineEdit::dragMoveEvent(event);
    }
}

void PathField::dropEvent(QDropEvent* event) {
    const QString file = droppedFile(event->mimeData());
    if (event->mimeData()->hasUrls()) {
        if (file.isEmpty()) {
            event->ignore();
            return;
        }
        // Replaced as the user's typing would, so textChanged reports it like any edit.
        selectAll();
        insert(file);
        setCursorPosition(0);
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dropEvent(event);
}

}  // namespace pellomar
