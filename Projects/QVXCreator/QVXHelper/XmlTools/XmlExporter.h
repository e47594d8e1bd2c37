#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class File;

// The value of an item of an XmlExporter list.
class XmlExportValue {
public:
    virtual ~XmlExportValue() { }
    virtual ZtString GetText() const = 0;
};

// A number written with "%d", a floating-point number with "%f", a text as it is.
class XmlIntegerValue : public XmlExportValue {
public:
    explicit XmlIntegerValue(int32_t value)
        : m_value(value)
    {
    }
    ZtString GetText() const override;
    int32_t m_value;
};
class XmlDoubleValue : public XmlExportValue {
public:
    explicit XmlDoubleValue(double value)
        : m_value(value)
    {
    }
    ZtString GetText() const override;
    double m_value;
};
class XmlTextValue : public XmlExportValue {
public:
    explicit XmlTextValue(const ZtString& value)
        : m_value(value)
    {
    }
    ZtString GetText() const override { return m_value; }
    ZtString m_value;
};

// A small indented XML text file made from a flat list of items, each a kind (1 a value element, 3 its
// closing tag, 5 an opening tag that indents, 6 the closing tag that ends the indent, 0, 2 and 4 a
// tag on its own line), a tag and an optional value. The map drawing stage lists a layer's 3D
// landmarks with it. Values are written with the five XML entities escaped; tag names go out as
// given (a kind-0 tag may be the XML declaration).
class XmlExporter {
public:
    XmlExporter() = default;
    XmlExporter(const XmlExporter&) = delete;
    XmlExporter& operator=(const XmlExporter&) = delete;
    virtual ~XmlExporter();

    // Appends an item; the exporter owns the value (may be null).
    void AddItem(int32_t kind, const ZtString& tag, XmlExportValue* value = nullptr);
    int32_t GetItemCount() const { return m_items.GetSize(); }
    int32_t GetKind(int32_t index) const;
    // An index outside the list is reported and answers an empty tag, null or an empty text.
    ZtString GetTag(int32_t index) const;
    const XmlExportValue* GetValueObject(int32_t index) const;
    ZtString GetValueText(int32_t index) const;

    // The file folder + "/" + fileName with the items, in UTF-8 (missing folders are created). The
    // file appears only when written whole; false (and no file, an old one left as it was) when it
    // cannot be created or written.
    bool Export(const ZtString& fileName, const ZtString& folder);

    // The text with &, <, >, " and ' as entities.
    static ZtString Escape(const ZtString& text);

private:
    static bool Write(File& file, const ZtString& text);

    struct Item {
        virtual ~Item() { }
        int32_t m_kind = 0;
        ZtString m_tag;
        XmlExportValue* m_value = nullptr;
    };
    WkArrayExtL<Item*, Item*> m_items;
};
