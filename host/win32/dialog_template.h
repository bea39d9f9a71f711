#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace pellomar {

// The predefined classes of a dialog template item.
inline constexpr WORD buttonClass = 0x0080;
inline constexpr WORD editClass = 0x0081;
inline constexpr WORD staticClass = 0x0082;

// Builds a DLGTEMPLATE and its items in memory; positions are in dialog units, so a dialog
// scales with the dialog font and the DPI by itself.
class DialogTemplate {
  public:
    DialogTemplate(DWORD style, short width, short height, std::wstring_view font, WORD pointSize) {
        addDword(style);
        addDword(0);          // extended style
        words_.push_back(0);  // item count, patched by addItem
        addShorts({0, 0, width, height});
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        addString(L"");       // caption, set when the dialog opens
        words_.push_back(pointSize);
        addString(font);
    }

    void addItem(WORD itemClass, DWORD style, short x, short y, short width, short height, WORD id,
                 std::wstring_view text) {
        alignToDword();
        addDword(style | WS_CHILD | WS_VISIBLE);
        addDword(0);
        addShorts({x, y, width, height});
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(itemClass);
        addString(text);
        words_.push_back(0);  // no creation data
        ++words_[itemCountIndex];
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    static constexpr std::size_t itemCountIndex = 4;  // after two DWORDs

    void addDword(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void addShorts(std::initializer_list<short> values) {
        for (const short value : values) {
            words_.push_back(static_cast<WORD>(value));
        }
    }
    void addString(std::wstring_view text) {
        for (const wchar_t c : text) {
            words_.push_back(static_cast<WORD>(c));
        }
        words_.push_back(0);
    }
    void alignToDword() {
        if (words_.size() % 2 != 0) {
            words_.push_back(0);
        }
    }

    std::vector<WORD> words_;
};

}  // namespace pellomar
