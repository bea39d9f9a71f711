#pragma once

#include <QLineEdit>

namespace pellomar {

// A path field. An Alt+letter that no available button took types nothing, as on Windows (Qt
// would insert the letter). A file dropped from a file manager replaces the text with its local
// path, as an edit of the user's (Qt would insert its file:// URL). The whole path, typed or
// shown, is its tooltip and its accessible description.
class PathField final : public QLineEdit {
  public:
    explicit PathField(QWidget* parent);

    // The program's path, its end shown where the field is too narrow: the file name is what
    // tells one path from another. Never reported as the user's edit.
    void showPath(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace pellomar
