#include "ui/win32/form_window.h"

#include <windowsx.h>

#include "platform/errors.h"
#include "ui/win32/application.h"
#include "ui/win32/font_cache.h"
#include "ui/win32/gdi_text_renderer.h"

namespace ui::win32 {
namespace {

constexpr char kWindowClass[] = "SetupkitForm";

void RegisterWindowClass(WNDPROC procedure) {
  // Set only after success, so that a failed registration is tried again by the next window.
  static bool registered = false;
  if (registered)
    return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // Without CS_DBLCLKS a quick second press would arrive as another WM_LBUTTONDOWN, and
  // DoubleClickAt would not be reached.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassExA(&windowClass) == 0)
    platform::ThrowLastError("cannot register the window class");
  registered = true;
}

Point PointFrom(LPARAM lParam) noexcept {
  // Signed: while the window holds the capture the pointer may lie left of or above it.
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Ends the paint however the composition ends.
class PaintScope {
 public:
  // BeginPaint also marks the area as painted; without it the system would go on sending WM_PAINT.
  explicit PaintScope(HWND window) : window_(window) { BeginPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(window_, &paint_); }
  HDC Dc() const noexcept { return paint_.hdc; }
  Rect Area() const noexcept {
    return RectFromEdges(paint_.rcPaint.left, paint_.rcPaint.top, paint_.rcPaint.right,
                         paint_.rcPaint.bottom);
  }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};

struct WindowSearch {
  HWND self;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectActiveWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  // No exception may leave this callback; a failed insertion ends the search.
  try {
    // Windows that are disabled already are left out, so that a nested modal window does not
    // enable again what an outer one disabled.
    if (window != search->self && IsWindowVisible(window) && IsWindowEnabled(window))
      search->found.push_back(window);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

// The thread's other visible and enabled top-level windows, which a modal window disables.
std::vector<HWND> OtherActiveWindows(HWND self) {
  WindowSearch search{self, {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectActiveWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

FormWindow::FormWindow(std::string caption) {
  RegisterWindowClass(&FormWindow::WindowProcedure);
  // WS_POPUP has no frame, so the window and its client area are equally large, which
  // PrepareFirstShow relies on. WS_CLIPCHILDREN keeps the blit in Paint off the child windows.
  // `this` reaches WM_NCCREATE as lpCreateParams.
  HWND window = CreateWindowExA(0, kWindowClass, caption.c_str(), WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (window == nullptr)
    platform::ThrowLastError("cannot create the window " + caption);
  window_.reset(window);
  form_.SetHost(this);
}

void FormWindow::SetCaption(const std::string& caption) {
  if (!SetWindowTextA(Handle(), caption.c_str()))
    platform::ThrowLastError("cannot set the window's title " + caption);
}

FormWindow::~FormWindow() {
  form_.SetHost(nullptr);
  // Destroyed here rather than by the member's own destructor: WM_NCDESTROY walks children_, which
  // is declared after window_ and would be gone by then.
  window_.reset();
}

LRESULT CALLBACK FormWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE or after WM_NCDESTROY find no object and get the default
  // handling.
  if (self == nullptr)
    return DefWindowProcA(window, message, wParam, lParam);
  // Reached however the window goes, also when Close did not ask for it. The handles are released,
  // not reset, because DestroyWindow must not run on a window that is already gone.
  if (message == WM_NCDESTROY) {
    // The system has destroyed the window and its children.
    for (WindowedControl* child : self->children_)
      child->ForgetWindow();
    self->children_.clear();
    (void)self->window_.release();
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // Exceptions cannot unwind through the system's code that called us: report them here.
  try {
    return self->HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    Application::ReportCurrentException();
    return 0;
  }
}

LRESULT FormWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the back buffer covers the whole client
    case WM_PAINT:
      Paint();
      return 0;
    case WM_MOUSEMOVE:
      // TrackMouseEvent orders a single WM_MOUSELEAVE, so it is called again on the first move
      // after each leave, and on the next move if it failed.
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      form_.MouseMoveAt(PointFrom(lParam));
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      form_.MouseLeftWindow();
      return 0;
    case WM_LBUTTONDOWN:
      form_.MouseDownAt(MouseButton::Left, PointFrom(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      form_.DoubleClickAt(PointFrom(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      form_.MouseDownAt(MouseButton::Right, PointFrom(lParam));
      return 0;
    case WM_MBUTTONDOWN:
      form_.MouseDownAt(MouseButton::Middle, PointFrom(lParam));
      return 0;
    case WM_LBUTTONUP:
      form_.MouseUpAt(MouseButton::Left, PointFrom(lParam));
      return 0;
    case WM_RBUTTONUP:
      form_.MouseUpAt(MouseButton::Right, PointFrom(lParam));
      return 0;
    case WM_MBUTTONUP:
      form_.MouseUpAt(MouseButton::Middle, PointFrom(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture (a window move, a message box): the press is over.
      if (reinterpret_cast<HWND>(lParam) != window && form_.CapturedControl() != nullptr)
        form_.ReleaseCapture();
      return 0;
    case WM_COMMAND:
      // For a child's notification lParam is the child's window handle and the high word of wParam
      // is the code.
      if (WindowedControl* child = ChildControl(reinterpret_cast<HWND>(lParam)))
        child->Notified(HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      // A handle that is not in children_ falls through to the system's default colours.
      if (WindowedControl* child = ChildControl(reinterpret_cast<HWND>(lParam)))
        return reinterpret_cast<LRESULT>(child->ColorsFor(reinterpret_cast<HDC>(wParam)));
      break;
    case WM_KEYDOWN:
      if (OnKeyDown)
        OnKeyDown(static_cast<unsigned>(wParam));
      return 0;
    case WM_CLOSE:
      // Answered here because DefWindowProc would destroy the window, even a modal one, which
      // Close only ends with Cancel.
      if (!OnCloseQuery || OnCloseQuery())
        Close();
      return 0;
    case WM_DESTROY:
      if (isMain_)
        PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

WindowedControl* FormWindow::ChildControl(HWND child) const noexcept {
  for (WindowedControl* control : children_) {
    if (control->Handle() == child)
      return control;
  }
  return nullptr;
}

void FormWindow::Paint() {
  PaintScope paint(Handle());
  const Rect area = paint.Area();
  // PaintScope still ends the paint on this return.
  if (area.IsEmpty())
    return;
  // The buffer is as large as the client area, so canvas, text and blit share one set of
  // coordinates. Only `area` is composed, and only `area` is copied.
  buffer_.Resize(form_.ClientSize());
  Canvas canvas = buffer_.GetCanvas();
  GdiTextRenderer text(buffer_, SharedFonts());
  form_.Compose(canvas, text, area);
  BitBlt(paint.Dc(), area.Left, area.Top, area.Width, area.Height, buffer_.Dc(), area.Left,
         area.Top, SRCCOPY);
}

void FormWindow::PrepareFirstShow() {
  const Size size = form_.ClientSize();
  const int left = (GetSystemMetrics(SM_CXSCREEN) - size.Width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - size.Height) / 2;
  SetWindowPos(Handle(), nullptr, left, top, size.Width, size.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  form_.ForEachDescendant([this](Control& control) {
    if (control.IsWindowed()) {
      auto& windowed = static_cast<WindowedControl&>(control);
      windowed.CreateWindowIn(Handle());
      children_.push_back(&windowed);
    }
  });
  shownBefore_ = true;
}

void FormWindow::Show() {
  if (!IsOpen())
    return;
  if (!shownBefore_)
    PrepareFirstShow();
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  // Paints before returning, so that the window has its content even if the caller goes on working
  // without a message loop.
  UpdateWindow(Handle());
}

void FormWindow::Hide() {
  if (IsOpen())
    ShowWindow(Handle(), SW_HIDE);
}

// Runs its own message loop until SetModalResult or Close changes modalResult_, or the window is
// destroyed. An open window is only hidden at the end, so the same form can be shown again.
ModalResult FormWindow::ShowModal() {
  modal_ = true;
  modalResult_ = ModalResult::None;
  const std::vector<HWND> disabled = OtherActiveWindows(Handle());
  for (HWND window : disabled)
    EnableWindow(window, FALSE);
  Show();
  MSG message;
  // Tested between messages: the handler that sets the result runs to its end before the loop
  // stops.
  while (modalResult_ == ModalResult::None && IsOpen()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // Leave the quit request for the loop that owns the program.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  modal_ = false;
  // Enabled before this window is hidden: otherwise the system would find no enabled window of the
  // program to activate and could bring another program to the front.
  for (HWND window : disabled)
    EnableWindow(window, TRUE);
  Hide();
  return modalResult_ == ModalResult::None ? ModalResult::Cancel : modalResult_;
}

void FormWindow::Close() {
  // The loop in ShowModal sees the result and does the hiding; destroying the window here would
  // leave nothing to show again.
  if (modal_) {
    modalResult_ = ModalResult::Cancel;
    return;
  }
  window_.reset();
}

void FormWindow::Repaint() {
  // UpdateWindow calls the window procedure directly with WM_PAINT, and does nothing when no area
  // is waiting.
  if (IsOpen())
    UpdateWindow(Handle());
}

void FormWindow::InvalidateArea(const Rect& area) {
  if (!IsOpen())
    return;
  // Areas add up until the next WM_PAINT. Nothing is erased, since the blit replaces the old
  // pixels without flicker.
  const RECT rect{area.Left, area.Top, area.Right(), area.Bottom()};
  InvalidateRect(Handle(), &rect, FALSE);
}

void FormWindow::SetMouseCapture(bool captured) {
  if (!IsOpen())
    return;
  // Released only while this window still holds it, because ReleaseCapture would also take it from
  // another window of the thread.
  if (captured)
    SetCapture(Handle());
  else if (GetCapture() == Handle())
    ReleaseCapture();
}

}  // namespace ui::win32
