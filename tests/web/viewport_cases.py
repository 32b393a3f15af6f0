"""The web cases of the page a visitor meets at the sizes people have: a desktop and a small
one with a mouse, a phone (DPR 3) with touch in portrait and in landscape. The device's
outline is centred and in view, each of its pixels an integer block of device pixels, presses
land on the window pixel under them, drags move it by exactly what the pointer moved and never
lose it, and the page says what it is. Run by browser_test.py, which sets `page`."""
import unittest

# (name, CSS width, CSS height, device pixels per CSS pixel, touch)
SCREENS = (("desktop", 1280, 800, 1, False), ("small desktop", 640, 480, 1, False),
           ("phone", 390, 844, 3, True), ("phone in landscape", 844, 390, 3, True))
OUTLINE = (11, 10, 199, 261)  # the device's silhouette's bounding box, in window pixels
LCD = (54, 82, 156, 146)
UP = (103, 173)
SCREEN_EDGE = 51  # the screen's press area starts at this column (x 51-156, y 78-145)
# Points of the body, each in the half that a drag to one side leaves in view.
BODY_LEFT, BODY_RIGHT, BODY_TOP, BODY_BOTTOM = (25, 120), (185, 120), (103, 30), (103, 240)


class Viewports(unittest.TestCase):
    page = None

    @classmethod
    def tearDownClass(cls):
        cls.page.emulate(None, None, None, None)

    def open(self, screen):
        _, width, height, ratio, touch = screen
        self.page.emulate(width, height, ratio, touch)
        self.page.load()
        self.touch = touch

    def outline(self):
        """The outline's box in the viewport, CSS pixels: left, top, right, bottom."""
        (x0, y0), k = self.page.place(), self.page.scale()
        return tuple(v + OUTLINE[i] * k for i, v in enumerate((x0, y0, x0, y0)))

    def resize(self, screen):
        """The viewport changed to screen's, as a window resized or a phone turned, and the
        page done with it."""
        self.page.emulate(*screen[1:])
        self.page.wait("Module.ws.stage.style.width == Math.round(innerWidth * devicePixelRatio) + 'px'")
        self.page.settle()

    def grip(self):
        """A CSS point of the device's body in view."""
        width, height = self.viewport()
        for body in (BODY_LEFT, BODY_RIGHT, BODY_TOP, BODY_BOTTOM):
            x, y = self.page.at(body)
            if 0 <= x < width and 0 <= y < height:
                return x, y
        self.fail("no part of the device's body is in view")

    def viewport(self):
        return tuple(self.page.js("return [innerWidth, innerHeight];"))

    def assertCentredInView(self, what):
        left, top, right, bottom = self.outline()
        width, height = self.viewport()
        ratio = self.page.js("return devicePixelRatio;")
        slack = 1 / ratio + 1e-3  # half a device pixel each way, from the stage's rounding
        self.assertLess(abs((left + right) / 2 - width / 2), slack, what)
        self.assertLess(abs((top + bottom) / 2 - height / 2), slack, what)
        self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                        "%s: the outline %s leaves the view %s" % (what, (left, top, right, bottom),
                                                                 (width, height)))

    def assertCanvasIs(self, *args):
        width, _, pixels = self.page.pixels()
        _, _, shot = self.page.shot(*args)
        from page import first_difference
        self.assertIsNone(first_difference(pixels, shot, width), "after %s" % (args,))

    def tap(self, css_point):
        perform, pointer = self.page.pointer(self.touch)
        pointer.move_to_location(*css_point)
        pointer.pointer_down()
        pointer.pointer_up()
        perform()
        self.page.settle()

    def test_centred_crisp_and_described(self):
        for screen in SCREENS:
            with self.subTest(screen[0]):
                self.open(screen)
                self.assertCentredInView("on load")
                ratio, k = screen[3], self.page.scale()
                blocks = round(k * ratio)
                self.assertAlmostEqual(k * ratio, blocks, 5, "device pixels per window pixel")
                self.assertGreaterEqual(blocks, 1)
                self.assertBlocksExact(blocks, ratio)
                # The page's text is clear of the device, and says what it is.
                left, top, right, bottom = self.outline()
                title = self.page.js("return document.getElementById('title').getBoundingClientRect().bottom;")
                about = self.page.js("return document.getElementById('about').getBoundingClientRect().top;")
                self.assertLessEqual(title, top)
                self.assertGreaterEqual(about, bottom)
                self.assertIn("converter", self.page.js("return document.getElementById('title').textContent;"))
                self.assertEqual(self.page.js("return document.getElementById('device').getAttribute('role');"), "img")
                self.assertTrue(self.page.js("return document.getElementById('device').getAttribute('aria-label');"))
                self.assertEqual(self.page.js("return document.getElementById('device').getAttribute('aria-description');"),
                                 "Convert F->C. Fahrenheit = 60.0. Celsius = 15.6")
                self.assertTrue(self.page.js("return document.querySelector('link[rel~=icon]').href;")
                                .startswith("data:image/png;base64,"), "the application's icon")
                if screen[0] == "phone":  # the device fills most of its width
                    self.assertGreater((right - left) / self.viewport()[0], 0.7)

    def assertBlocksExact(self, s, ratio):
        """Each LCD pixel is an s x s block of device pixels of its canvas pixel's colour."""
        (x0, y0), k = self.page.place(), self.page.scale()
        left, top = int(x0 + LCD[0] * k), int(y0 + LCD[1] * k)
        width, height = int((LCD[2] - LCD[0]) * k), int((LCD[3] - LCD[1]) * k)
        w, h, shot = self.page.screenshot(left, top, width, height)
        canvas_width, _, pixels = self.page.pixels()
        corner = (round(x0 * ratio), round(y0 * ratio))
        for y in range(h):
            for x in range(w):
                cx = (left * ratio + x - corner[0]) // s
                cy = (top * ratio + y - corner[1]) // s
                want = pixels[(cy * canvas_width + cx) * 4:(cy * canvas_width + cx) * 4 + 3]
                got = shot[(y * w + x) * 4:(y * w + x) * 4 + 3]
                if want != got:
                    self.fail("device pixel %d,%d of the LCD's picture is %s, its canvas pixel "
                              "%d,%d %s (blocks of %d)" % (x, y, tuple(got), cx, cy, tuple(want), s))

    def test_presses_land_on_the_pixel_under_them(self):
        for screen in SCREENS:
            with self.subTest(screen[0]):
                self.open(screen)
                self.tap(self.page.at(UP))
                self.assertCanvasIs("--key", "up")
                self.assertIn("Celsius = 18.3", self.page.js(
                    "return document.getElementById('device').getAttribute('aria-description');"))
                # The CSS points either side of the screen area's left edge, whatever device
                # pixel the edge falls on: the last one outside does nothing, the first one
                # inside enlarges.
                (x0, y0), k, ratio = self.page.place(), self.page.scale(), screen[3]
                edge = round(x0 * ratio) + SCREEN_EDGE * round(k * ratio)  # a device pixel
                inside = -(-edge // ratio)  # the first whole CSS pixel at or after it
                y = int(y0 + 100 * k)
                self.tap((inside - 1, y))
                self.assertCanvasIs("--key", "up")
                self.tap((inside, y))
                self.assertCanvasIs("--key", "up", "--click", "100,100")

    def test_drags_move_exactly_and_never_lose_the_device(self):
        for screen in SCREENS:
            with self.subTest(screen[0]):
                self.open(screen)
                x0, y0 = self.page.place()
                by = (30, 20) if screen[2] < 500 else (100, 200) if screen[1] < 500 else (100, 100)
                self.page.drag(self.page.at(BODY_LEFT), by, self.touch)
                self.assertEqual(self.page.place(), (x0 + by[0], y0 + by[1]))
                width, height = self.viewport()
                # Dragged to each edge of the view, again and again, the device leaves half
                # of itself in view at most, and the body there takes hold of it again.
                for body, edge in ((BODY_RIGHT, (0, None)), (BODY_LEFT, (width - 1, None)),
                                   (BODY_BOTTOM, (None, 0)), (BODY_TOP, (None, height - 1))):
                    for _ in range(3):
                        start = self.grip()
                        to = [start[i] if edge[i] is None else edge[i] for i in (0, 1)]
                        self.page.drag(start, (to[0] - start[0], to[1] - start[1]), self.touch)
                    left, top, right, bottom = self.outline()
                    middle = ((left + right) / 2, (top + bottom) / 2)
                    self.assertTrue(0 <= middle[0] <= width and 0 <= middle[1] <= height,
                                    "dragged to %s, the device's middle is at %s" % (edge, middle))
                    self.assertEqual(self.page.js(
                        "return document.elementFromPoint(arguments[0], arguments[1]).id;",
                        *self.page.at(body)), "device")
                    before, start = self.page.place(), self.page.at(body)
                    back = [0 if e is None else (30 if e == 0 else -30) for e in edge]
                    self.page.drag(start, back, self.touch)
                    self.assertEqual(self.page.place(), (before[0] + back[0], before[1] + back[1]))
                self.assertCanvasIs()

    def test_legible_in_light_and_dark(self):
        def luminance(css):
            rgb = [int(v) / 255 for v in css[css.index("(") + 1:css.index(")")].split(",")[:3]]
            rgb = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb]
            return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]
        backgrounds = set()
        for scheme in ("light", "dark"):
            with self.subTest(scheme):
                self.page.cdp("Emulation.setEmulatedMedia", {"features": [
                    {"name": "prefers-color-scheme", "value": scheme}]})
                self.open(SCREENS[0])
                background = self.page.js("return getComputedStyle(document.body).backgroundColor;")
                backgrounds.add(background)
                for element in ("title", "about"):
                    colour = self.page.js("return getComputedStyle(document.getElementById(arguments[0])).color;",
                                          element)
                    a, b = sorted((luminance(colour), luminance(background)))
                    self.assertGreaterEqual((b + 0.05) / (a + 0.05), 4.5, "%s on %s" % (colour, background))
        self.page.cdp("Emulation.setEmulatedMedia", {"features": []})
        self.assertEqual(len(backgrounds), 2, "the page follows the reader's choice")

    def test_the_box_and_its_caption_at_the_device_s_scale(self):
        from selenium.webdriver.common.keys import Keys
        for screen in (SCREENS[0], SCREENS[2]):
            with self.subTest(screen[0]):
                self.open(screen)
                self.page.actions().send_keys(Keys.F1).perform()
                self.page.settle()
                ratio, k = screen[3], self.page.scale()
                self.assertAlmostEqual(self.page.scale("box"), k, 5)
                # The stage's lengths are device pixels.
                caption = self.page.js("var s = getComputedStyle(document.getElementById('box-caption'));"
                                       "return [parseFloat(s.height), parseFloat(s.fontSize)];")
                self.assertEqual(caption, [22 * round(k * ratio), 12 * round(k * ratio)])
                left, top, right, bottom = self.page.js(
                    "var b = document.getElementById('box').getBoundingClientRect(),"
                    " c = document.getElementById('box-caption').getBoundingClientRect();"
                    "return [b.left, c.top, b.right, b.bottom];")
                width, height = self.viewport()
                self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height)
                self.page.actions().send_keys(Keys.ENTER).perform()
                self.page.settle()

    def test_kept_in_view_on_resize_and_rotation(self):
        for before, after in ((SCREENS[0], SCREENS[1]), (SCREENS[2], SCREENS[3]),
                              (SCREENS[3], SCREENS[2])):
            with self.subTest("%s to %s" % (before[0], after[0])):
                self.open(before)
                self.resize(after)
                self.assertCentredInView("after the change")
                self.tap(self.page.at(UP))
                self.assertCanvasIs("--key", "up")
        # Moved away first, the device is still whole in the new view.
        self.open(SCREENS[0])
        for _ in range(3):
            start = self.grip()
            self.page.drag(start, (-start[0], -start[1]))
        self.resize(SCREENS[1])
        left, top, right, bottom = self.outline()
        width, height = self.viewport()
        self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height)
