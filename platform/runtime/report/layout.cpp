#include "platform/runtime/report/layout.h"

namespace qv::report {

Control::Control(String c)
    : kind(ControlKind::String),
      use(std::move(c.use)),
      at(c.at),
      picture(std::move(c.picture)),
      value(std::move(c.value)),
      align(c.align),
      font(std::move(c.font)),
      hidden(c.hidden) {}

Control::Control(Caption c)
    : kind(ControlKind::String),
      use(std::move(c.use)),
      at(c.at),
      text(std::move(c.text)),
      literal(true),
      align(c.align),
      font(std::move(c.font)),
      hidden(c.hidden),
      rotation(c.rotation) {}

Control::Control(Text c)
    : kind(ControlKind::Text),
      use(std::move(c.use)),
      at(c.at),
      picture(std::move(c.picture)),
      value(std::move(c.value)),
      align(c.align),
      font(std::move(c.font)),
      resize(c.resize),
      hidden(c.hidden) {}

Control::Control(Box c)
    : kind(ControlKind::Box),
      use(std::move(c.use)),
      at(c.at),
      colour(c.colour),
      fill(c.fill),
      lineWidth(c.lineWidth),
      rounded(c.rounded),
      hidden(c.hidden),
      ellipse(c.ellipse) {}

Control::Control(Line c)
    : kind(ControlKind::Line),
      use(std::move(c.use)),
      at(c.at),
      colour(c.colour),
      lineWidth(c.lineWidth),
      hidden(c.hidden) {}

Control::Control(Image c)
    : kind(ControlKind::Image),
      use(std::move(c.use)),
      at(c.at),
      file(std::move(c.file)),
      hidden(c.hidden) {}

Control::Control(Check c)
    : kind(ControlKind::Check),
      use(std::move(c.use)),
      at(c.at),
      text(std::move(c.text)),
      value(std::move(c.value)),
      font(std::move(c.font)),
      hidden(c.hidden) {}

namespace {

Band placedBand(std::string name, BandKind kind, Rect at, std::vector<Control> controls) {
    Band band;
    band.name = std::move(name);
    band.kind = kind;
    band.x = at.x;
    band.y = at.y;
    band.width = at.width;
    band.height = at.height;
    band.controls = std::move(controls);
    return band;
}

}  // namespace

Band pageHeader(std::string name, Rect at, std::vector<Control> controls) {
    return placedBand(std::move(name), BandKind::PageHeader, at, std::move(controls));
}

Band pageFooter(std::string name, Rect at, std::vector<Control> controls) {
    return placedBand(std::move(name), BandKind::PageFooter, at, std::move(controls));
}

Band form(std::string name, Rect at, std::vector<Control> controls) {
    return placedBand(std::move(name), BandKind::Form, at, std::move(controls));
}

Band groupHeader(std::string group, Band band) {
    band.kind = BandKind::GroupHeader;
    band.group = std::move(group);
    return band;
}

Band groupFooter(std::string group, Band band) {
    band.kind = BandKind::GroupFooter;
    band.group = std::move(group);
    return band;
}

}  // namespace qv::report
