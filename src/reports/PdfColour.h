#pragma once

// An RGB colour of the documents, each channel 0 to 255.
struct PdfColour {
    int r = 0;
    int g = 0;
    int b = 0;

    friend bool operator==(const PdfColour&, const PdfColour&) = default;
};

// The colours the documents use.
namespace PdfColours {
inline constexpr PdfColour Black{0, 0, 0};
inline constexpr PdfColour White{255, 255, 255};
inline constexpr PdfColour HeaderGrey{167, 167, 167};
inline constexpr PdfColour ChartTitleGrey{128, 128, 128};
inline constexpr PdfColour BarBlue{143, 177, 233};
} // namespace PdfColours
