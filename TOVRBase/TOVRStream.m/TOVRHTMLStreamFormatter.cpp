#include "TOVRHTMLStreamFormatter.h"

#include <algorithm>

namespace {

constexpr int kLabelSize = Gk_HTMLMargin::kLabelledLevels + 3; // letters, "M{" and a terminator

using ObjectHandle = TOVRStreamFormatter::TOVRStreamFormatterObjectHandle;

// The shape shared by anchors and links: opening markup, the first item, "\">", the label item,
// "</a>". The items are texts, so the HTML formatter escapes them.
void WriteLink(TOVRStreamFormatter& f, char const* opening, ObjectHandle const& first,
               ObjectHandle const& label) {
    f.dumpMarkup(opening);
    f.dump(first);
    f.dumpMarkup("\">");
    f.dump(label);
    f.dumpMarkup("</a>");
}

} // namespace

TOVRHTMLStreamFormatter::TOVRHTMLStreamFormatter(TOVROutputStream* stream, char const* title,
                                                 char const* backgroundColor)
    : TOVRStreamFormatter(stream) {
    endline = new Gk_HTMLEndline();
    space = new Gk_HTMLSpace();
    margin = new Gk_HTMLMargin(this);
    SetEscapeMarkup(true);
    dumpMarkup("<HTML> <title>");
    dump(title);
    dumpMarkup("</title>");
    dumpMarkup("<BODY BGCOLOR=\"");
    dump(backgroundColor);
    dumpMarkup("\" > ");
}

TOVRHTMLStreamFormatter::~TOVRHTMLStreamFormatter() {
    dumpMarkup("</BODY> </HTML>");
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle
TOVRHTMLStreamFormatter::define(void const* p) {
    return ObjectHandle(new Gk_HTMLAnchor(TOVRStreamFormatter::define(p), ObjectHandle()));
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRHTMLStreamFormatter::refer(void const* p) {
    return ObjectHandle(new Gk_HTMLTag(TOVRStreamFormatter::refer(p), ObjectHandle()));
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRHTMLStreamFormatter::define(long v) {
    return ObjectHandle(new Gk_HTMLAnchor(TOVRStreamFormatter::define(v), ObjectHandle()));
}

TOVRStreamFormatter::TOVRStreamFormatterObjectHandle TOVRHTMLStreamFormatter::refer(long v) {
    return ObjectHandle(new Gk_HTMLTag(TOVRStreamFormatter::refer(v), ObjectHandle()));
}

void Gk_HTMLEndline::dump(TOVRStreamFormatter& f) const {
    f.dumpMarkup("<br>\r\n");
}

void Gk_HTMLSpace::dump(TOVRStreamFormatter& f) const {
    f.dumpMarkup("&nbsp;");
}

Gk_HTMLAnchor::Gk_HTMLAnchor(ObjectHandle const& name, ObjectHandle const& label)
    : TOVRStreamFormatterObject(""), _name(name), _label(label.IsValid() ? label : name) {}

void Gk_HTMLAnchor::dump(TOVRStreamFormatter& f) const {
    WriteLink(f, "<a name= \"", _name, _label);
}

Gk_HTMLTag::Gk_HTMLTag(ObjectHandle const& target, ObjectHandle const& label)
    : TOVRStreamFormatterObject(""), _target(target), _label(label.IsValid() ? label : target) {}

void Gk_HTMLTag::dump(TOVRStreamFormatter& f) const {
    WriteLink(f, "<a href=\"#", _target, _label);
}

Gk_HTMLMargin::Gk_HTMLMargin(TOVRStreamFormatter* formatter)
    : TOVRStreamFormatterMargin(formatter) {
    for (std::atomic<int>& counter : _counters)
        counter.store(-1);
}

void Gk_HTMLMargin::dump(TOVRStreamFormatter&) const {}

int Gk_HTMLMargin::getBlockCount(long level) const {
    if (level < 0 || level >= kLabelledLevels) return 0;
    return _counters[level].load() + 1;
}

void Gk_HTMLMargin::Label(long level, bool closing, char* label) const {
    int at = 0;
    // A level below that another thread opened first, while this one was not yet counted, reads
    // as its first block.
    for (long k = 0; k <= level; ++k)
        label[at++] = static_cast<char>('A' + std::max(_counters[k].load(), 0));
    label[at++] = 'M';
    label[at++] = closing ? '}' : '{';
    label[at] = '\0';
}

void Gk_HTMLMargin::WriteLinks(TOVRStreamFormatter& f, char const* name, char const* target,
                               char const* text) const {
    Gk_HTMLAnchor(ObjectHandle(new TOVRStreamFormatterObject(name)), f.empty).dump(f);
    Gk_HTMLTag(ObjectHandle(new TOVRStreamFormatterObject(target)),
               ObjectHandle(new TOVRStreamFormatterObject(text)))
        .dump(f);
}

void Gk_HTMLMargin::incr() {
    // The level is taken and raised in one step, so that two threads never open the same one.
    long const level = static_cast<long>(_level.AtomicIncrement()) - 1;
    TOVRStreamFormatter* const f = Formatter();
    if (level >= 0 && level < kLabelledLevels) {
        // The first block of a level takes its counter from -1 (none) to 0.
        _counters[level].fetch_add(1);
        if (f != nullptr) {
            char opening[kLabelSize];
            char closing[kLabelSize];
            Label(level, false, opening);
            Label(level, true, closing);
            WriteLinks(*f, opening, closing, "{");
        }
    }
    if (f != nullptr) f->dumpMarkup("<BLOCKQUOTE>");
}

void Gk_HTMLMargin::decr() {
    // Lowered in one step, so that two threads never close the same level; a close with no
    // level open is taken back.
    long const level = static_cast<long>(_level.AtomicDecrement());
    if (level < 0) {
        _level.AtomicIncrement();
        return;
    }
    TOVRStreamFormatter* const f = Formatter();
    if (f == nullptr) return;
    f->dumpMarkup("</BLOCKQUOTE>");
    if (level < kLabelledLevels && _counters[level].load() >= 0) {
        char opening[kLabelSize];
        char closing[kLabelSize];
        Label(level, false, opening);
        Label(level, true, closing);
        WriteLinks(*f, closing, opening, "}");
    }
    f->dump(f->endline);
}
