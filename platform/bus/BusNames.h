#pragma once

/// Where the running Nadrix is found on the session bus. The `nadrix` command reads this too, so it uses no Qt.
namespace BusNames {

inline constexpr char service[] = "app.tarvelin.Nadrix";
inline constexpr char objectPath[] = "/app/tarvelin/Nadrix";
/// https://specifications.freedesktop.org/desktop-entry-spec/latest/dbus.html
inline constexpr char applicationInterface[] = "org.freedesktop.Application";
inline constexpr char nadrixInterface[] = "app.tarvelin.Nadrix";
/// A request was understood but could not be carried out; the error's message is meant for people.
inline constexpr char failedError[] = "app.tarvelin.Nadrix.Error.Failed";

/// Keys of a call's platform data.
inline constexpr char activationTokenKey[] = "activation-token";
inline constexpr char startupIDKey[] = "desktop-startup-id";
/// Names one request of the command, which it sends again when Nadrix ended before answering.
inline constexpr char deliveryKey[] = "nadrix-delivery";

/// The windows that `nadrix --show` and the desktop entry's actions open.
inline constexpr const char *windows[] = {"settings", "history", "release-notes"};

} // namespace BusNames
