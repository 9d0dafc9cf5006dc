// SPDX-License-Identifier: MIT
// The window system's side of an application, a form or a control: each back
// end (Qt in qt/, Win32 in win32/) defines these classes in its own header.
// The interface only holds them and hands them to the back end to destroy.
#pragma once

#include <memory>

namespace vcl {

class TApplicationPeer;
class TFormPeer;
class TControlPeer;

struct TPeerDeleter {
  void operator()(TApplicationPeer* peer) const noexcept;
  void operator()(TFormPeer* peer) const noexcept;
  void operator()(TControlPeer* peer) const noexcept;
};

template <class Peer>
using TPeerPtr = std::unique_ptr<Peer, TPeerDeleter>;

}  // namespace vcl
