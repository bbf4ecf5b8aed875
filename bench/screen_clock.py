#!/usr/bin/env python3
"""Times a window from a click to a colour on the screen, on the X display of $DISPLAY.

  screen_clock.py pixel X Y                      prints the colour RRGGBB at screen X, Y
  screen_clock.py wait X Y RRGGBB SECONDS        waits until the pixel at X, Y shows the colour
  screen_clock.py click-until CX CY X Y RRGGBB SECONDS INTERVAL
      clicks button 1 at CX, CY, then reads the pixel at X, Y every INTERVAL seconds until it
      shows the colour; prints the seconds from the click's release (flushed to the server) to
      the first read that saw it, the number of reads and the longest read, in seconds, and
      the click's wall-clock time (seconds since 1970, to set beside file times)

Colours match within 10 per channel. Exits 1 when the colour does not show in time.

The clock runs in one process: the click goes through the XTest extension and each read is one
1 x 1 XGetImage, a fraction of a millisecond, where a screenshot through xwd and ImageMagick takes
about a tenth of a second and xdotool's start a few milliseconds. The figure's resolution is
INTERVAL plus one read."""

import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


class Screen:
    def __init__(self):
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("screen_clock.py: cannot open the display (is DISPLAY set?)")
        self.root = x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        """The colour at screen x, y as 0xRRGGBB (a 24-bit TrueColor screen, as Xvfb's)."""
        image = x11.XGetImage(self.display, self.root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit(f"screen_clock.py: cannot read the pixel at {x}, {y}")
        value = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        x11.XDestroyImage(image)
        return value

    def click(self, x, y):
        xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        x11.XSync(self.display, 0)


def close_to(value, colour, tolerance=10):
    return all(abs(((value >> s) & 0xFF) - ((colour >> s) & 0xFF)) <= tolerance
               for s in (0, 8, 16))


def poll(screen, x, y, colour, seconds, interval):
    """Reads until the colour shows: (seconds of the first read that saw it since the start,
    reads, longest read), or None at the deadline."""
    start = time.monotonic()
    reads, longest = 0, 0.0
    while True:
        before = time.monotonic()
        value = screen.pixel(x, y)
        after = time.monotonic()
        reads += 1
        longest = max(longest, after - before)
        if close_to(value, colour):
            return after - start, reads, longest
        if after - start > seconds:
            return None
        time.sleep(interval)


def main(argv):
    screen = Screen()
    command, args = argv[1], argv[2:]
    if command == "pixel":
        print(f"{screen.pixel(int(args[0]), int(args[1])):06X}")
    elif command == "wait":
        x, y, colour, seconds = int(args[0]), int(args[1]), int(args[2], 16), float(args[3])
        return 0 if poll(screen, x, y, colour, seconds, 0.02) else 1
    elif command == "click-until":
        cx, cy, x, y = (int(a) for a in args[:4])
        colour, seconds, interval = int(args[4], 16), float(args[5]), float(args[6])
        screen.click(cx, cy)
        clicked = time.time()
        result = poll(screen, x, y, colour, seconds, interval)
        if result is None:
            return 1
        elapsed, reads, longest = result
        print(f"{elapsed:.4f} {reads} {longest:.4f} {clicked:.6f}")
    else:
        sys.exit(f"screen_clock.py: unknown command {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
