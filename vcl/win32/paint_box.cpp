// SPDX-License-Identifier: MIT
// The paint box as a child window of our own class, whose WM_PAINT runs
// OnPaint on a GDI canvas.
#include "vcl/ext_ctrls.h"
#include "vcl/win32/gdi_canvas.h"
#include "vcl/win32/peers.h"

namespace vcl {

// Shows a paint box's drawing in a child window, scaled and placed by the owner's DrawingFit.
// WM_PAINT reaches Procedure, which finds the peer from the handle and calls Paint; that fills the
// background, sets the transform and hands the owner a canvas.
class TPaintBoxPeer : public TControlPeer {
 public:
  TPaintBoxPeer(TPaintBox& owner, TForm* parent) : TControlPeer(owner, parent, ClassName(), 0, 0), owner_(owner) {}

  void Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Handle(), &paint);
    // Filled before the transform is set, while coordinates are still client pixels.
    RECT client{};
    GetClientRect(Handle(), &client);
    ::FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const TPaintBox::TFit fit = owner_.DrawingFit();
    // SetWorldTransform fails unless the context is in advanced mode.
    SetGraphicsMode(dc, GM_ADVANCED);
    // With scale 2 and left 10, x = 5 lands on pixel 20.
    const XFORM scaled{static_cast<FLOAT>(fit.scale), 0, 0, static_cast<FLOAT>(fit.scale), static_cast<FLOAT>(fit.left),
                       static_cast<FLOAT>(fit.top)};
    SetWorldTransform(dc, &scaled);
    {
      // The inner block ends the canvas, which restores the context, before EndPaint releases it.
      TGdiCanvas canvas(dc);
      owner_.Paint(canvas);
    }
    EndPaint(Handle(), &paint);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1;  // OnPaint draws the whole box
    if (message == WM_PAINT) {
      if (auto* peer = dynamic_cast<TPaintBoxPeer*>(TControlPeer::Of(handle))) {
        peer->Paint();
        return 0;
      }
    }
    return DefWindowProcW(handle, message, wParam, lParam);
  }

  static const wchar_t* ClassName() {
    // Runs once, at the first call, which comes before the first window is created.
    static const bool registered = [] {
      WNDCLASSW windowClass{};
      // Any change of size repaints the whole box, not just the uncovered strip.
      windowClass.style = CS_HREDRAW | CS_VREDRAW;
      windowClass.lpfnWndProc = &Procedure;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      windowClass.lpszClassName = L"KalvetPaintBox";
      return RegisterClassW(&windowClass) != 0;
    }();
    static_cast<void>(registered);
    return L"KalvetPaintBox";
  }

  TPaintBox& owner_;
};

void TPaintBox::CreatePeer(TForm* parent) { SetPeer(new TPaintBoxPeer(*this, parent)); }

TSize TPaintBox::ClientSize() const {
  RECT client{};
  GetClientRect(Peer()->Handle(), &client);
  return {static_cast<int>(client.right), static_cast<int>(client.bottom)};
}

void TPaintBox::Invalidate() { InvalidateRect(Peer()->Handle(), nullptr, FALSE); }

}  // namespace vcl
