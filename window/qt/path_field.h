#pragma once

#include <QLineEdit>

namespace pellomar {

// A path field. An Alt+letter that no available button took types nothing, as on Windows (Qt
// would insert the letter).
class PathField final : public QLineEdit {
  public:
    explicit PathField(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pellomar
