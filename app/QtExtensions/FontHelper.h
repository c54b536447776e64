#pragma once
// How wide the system draws text, as a factor by which a few bars size
// their input fields: the alphabet in upper and lower case, in 10-point
// "MS Sans Serif" (or what the system matches to it), against the 405
// pixels it was laid out for.

class FontHelper {
public:
    // Measures the reference text.
    FontHelper();
    virtual ~FontHelper() = default;

    float getFontScale() const { return m_fontScale; }

    // The rule: width / 405 from 250 pixels on; narrower (or no number)
    // gives 303/405, as on the system the layouts were made on.
    static float scaleForWidth(float referenceWidth);

private:
    float m_fontScale;
};
