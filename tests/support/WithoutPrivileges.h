#pragma once

#include <array>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// While it lives, file permissions hold for this thread even when the tests run as root.
class WithoutPrivileges {
public:
    WithoutPrivileges() {
        syscall(SYS_capget, &m_header, m_before.data());
        auto reduced = m_before;
        reduced[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, reduced.data());
    }
    ~WithoutPrivileges() { syscall(SYS_capset, &m_header, m_before.data()); }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> m_before{};
};
