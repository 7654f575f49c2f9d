// TOVRHTMLStreamFormatter: writes the same dumps as TOVRStreamFormatter as an HTML page, with
// anchors where objects are defined, links where they are referred to, and a block quote per
// margin level linked between its opening and its closing.
#ifndef TOVRHTMLSTREAMFORMATTER_H
#define TOVRHTMLSTREAMFORMATTER_H

#include "TOVRBaseExport.h"
#include "TOVRStreamFormatter.h"

#include <atomic>

// Every text given to it (texts, characters, numbers, the title and the background colour) is
// written with & < > " escaped, so that no text can open markup or leave an attribute value.
class TOVRBASE_EXPORT TOVRHTMLStreamFormatter : public TOVRStreamFormatter {
public:
    // Writes the page's head at once; a null title or colour writes nothing in its place.
    TOVRHTMLStreamFormatter(TOVROutputStream* stream, char const* title,
                            char const* backgroundColor);
    // Writes the page's end, then flushes the stream as every formatter does.
    ~TOVRHTMLStreamFormatter() override;

    // An anchor named after the pointer or number, showing it.
    TOVRStreamFormatterObjectHandle define(void const* p) override;
    // A link to the anchor of define, showing the pointer or number.
    TOVRStreamFormatterObjectHandle refer(void const* p) override;
    TOVRStreamFormatterObjectHandle define(long v) override;
    TOVRStreamFormatterObjectHandle refer(long v) override;
};

class TOVRBASE_EXPORT Gk_HTMLEndline : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    Gk_HTMLEndline() : TOVRStreamFormatterObject("") {}
    void dump(TOVRStreamFormatter& f) const override;
};

class TOVRBASE_EXPORT Gk_HTMLSpace : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    Gk_HTMLSpace() : TOVRStreamFormatterObject("") {}
    void dump(TOVRStreamFormatter& f) const override;
};

// <a name= "name">label</a>. With an empty label handle the name is shown as the label.
class TOVRBASE_EXPORT Gk_HTMLAnchor : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    Gk_HTMLAnchor(TOVRStreamFormatter::TOVRStreamFormatterObjectHandle const& name,
                  TOVRStreamFormatter::TOVRStreamFormatterObjectHandle const& label);
    void dump(TOVRStreamFormatter& f) const override;

private:
    TOVRStreamFormatter::TOVRStreamFormatterObjectHandle _name;
    TOVRStreamFormatter::TOVRStreamFormatterObjectHandle _label;
};

// <a href="#target">label</a>. With an empty label handle the target is shown as the label.
class TOVRBASE_EXPORT Gk_HTMLTag : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    Gk_HTMLTag(TOVRStreamFormatter::TOVRStreamFormatterObjectHandle const& target,
               TOVRStreamFormatter::TOVRStreamFormatterObjectHandle const& label);
    void dump(TOVRStreamFormatter& f) const override;

private:
    TOVRStreamFormatter::TOVRStreamFormatterObjectHandle _target;
    TOVRStreamFormatter::TOVRStreamFormatterObjectHandle _label;
};

// Each level opened is a block quote with an anchor and a link to its closing; each closing has
// an anchor and a link back. The labels are one letter per open level ('A' plus the count of
// blocks opened before at that level), then "M{" or "M}": AM{, then AAM{ inside it, BM{ for the
// second block at level 0. Streaming the margin writes nothing. The level and the counters are
// atomic, as the plain margin's level is: several threads may open and close levels of one
// margin.
class TOVRBASE_EXPORT Gk_HTMLMargin : public TOVRStreamFormatter::TOVRStreamFormatterMargin {
public:
    explicit Gk_HTMLMargin(TOVRStreamFormatter* formatter);

    // Levels from kLabelledLevels on still nest, as block quotes without anchors and links:
    // their labels would not fit the 104 bytes a label has.
    static constexpr int kLabelledLevels = 101;

    void dump(TOVRStreamFormatter& f) const override;
    void incr() override;
    // Closes the innermost open level; nothing when none is open.
    void decr() override;

    // The number of blocks opened so far at a labelled level, under any parent.
    int getBlockCount(long level) const;

private:
    // Writes the label of level into label, which holds kLabelSize bytes.
    void Label(long level, bool closing, char* label) const;
    // An anchor named name with the empty text, then a link to target showing text.
    void WriteLinks(TOVRStreamFormatter& f, char const* name, char const* target,
                    char const* text) const;

    // Per labelled level, the blocks opened there before the latest one, under any parent; -1
    // while none was. One fixed array, so that no thread ever sees it move.
    std::atomic<int> _counters[kLabelledLevels];
};

#endif
