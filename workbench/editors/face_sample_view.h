#pragma once
// A face's sample beside its box in the font editor: the metafile of
// face_sample.h played as a page is played, on white.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace kumi::workbench {

class FaceSampleView : public QWidget {
  Q_OBJECT
 public:
  explicit FaceSampleView(QWidget* parent = nullptr);
  // The face as its box shows it (UTF-8).
  void setFace(const std::string& face);
  const std::vector<uint8_t>& metafile() const { return emf_; }
  QSize sizeHint() const override { return {220, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<uint8_t> emf_;
  QImage drawn_;  // the sample at the view's size, made again when either changes
};

}  // namespace kumi::workbench
