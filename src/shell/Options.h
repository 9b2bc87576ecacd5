#pragma once

// The player's options as the game uses them while it runs. Every value comes from
// "data/options.xml"; there are no built-in defaults. Both threads read the fields, the options
// screen changes them; each is a single int, float or bool, so no lock is taken.
class Options {
public:
    Options(int autosave, int dimX, int dimY, int mapScroll, int keyScroll, float toolTipTime,
            float uiScale, bool customCursor, int drawFPSTarget, bool isFirstTime, bool vsync,
            bool fahrenheit, bool imperial, bool allowDebug)
        : autosave(autosave), dimX(dimX), dimY(dimY), mapScroll(mapScroll), keyScroll(keyScroll),
          toolTipTime(toolTipTime), uiScale(uiScale), customCursor(customCursor),
          drawFPSTarget(drawFPSTarget), isFirstTime(isFirstTime), vsync(vsync),
          fahrenheit(fahrenheit), imperial(imperial), allowDebug(allowDebug)
    {
    }

    int autosave; // seconds between autosaves; 0 or less: none
    int dimX;     // window size; 9999 x 9999 is full screen
    int dimY;
    int mapScroll;     // edge-scroll speed factor
    int keyScroll;     // key-scroll speed factor
    float toolTipTime; // seconds of rest before a tooltip shows
    float uiScale;
    bool customCursor;
    int drawFPSTarget; // frame-rate limit; 0: none
    bool isFirstTime;
    bool vsync;
    bool fahrenheit; // temperatures in degrees Fahrenheit
    bool imperial;   // weights in pounds
    bool allowDebug;
};
