#pragma once

/// Starting Nadrix at login: https://specifications.freedesktop.org/autostart-spec/latest/
/// Both throw an Error when the autostart folder cannot be changed.
namespace LoginItem {

void enable();
void disable();

} // namespace LoginItem
