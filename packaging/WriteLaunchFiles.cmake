# The files that name programs by their full path. The prefix is known only when installing, so this runs then, and at
# configuration for the build tree.

# A path as the first word of "Exec": https://specifications.freedesktop.org/desktop-entry-spec/latest/exec-variables.html
# It is quoted only where it must be, because xdg-open does not understand quotes.
function(nadrix_exec_word result path)
    string(REPLACE "%" "%%" word "${path}")
    if(word MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" word "${word}")
        string(REPLACE "\\" "\\\\" word "\"${word}\"")
    endif()
    set(${result} "${word}" PARENT_SCOPE)
endfunction()

# Fills every template of this folder for `prefix`, into `output`/applications and `output`/dbus-1/services.
function(nadrix_write_launch_files prefix contents output)
    cmake_path(ABSOLUTE_PATH prefix NORMALIZE)
    string(REGEX REPLACE "/$" "" prefix "${prefix}")
    nadrix_exec_word(LAUNCHER "${prefix}/bin/nadrix")
    nadrix_exec_word(PLINDOR "${prefix}/${contents}/Helpers/Plindor.app/Contents/bin/Plindor")
    nadrix_exec_word(QUEMBLY "${prefix}/${contents}/PlugIns/Quembly")
    nadrix_exec_word(SORVATH "${prefix}/${contents}/PlugIns/Sorvath")
    string(REPLACE "'" "'\"'\"'" SERVICE "${prefix}/${contents}/bin/Nadrix")
    if(SERVICE MATCHES "[ \t\"#]")
        set(SERVICE "'${SERVICE}'")
    endif()

    file(GLOB templates ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/*.desktop.in ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/*.service.in)
    foreach(template ${templates})
        cmake_path(GET template STEM LAST_ONLY name)
        if(name MATCHES "desktop$")
            configure_file(${template} "${output}/applications/${name}" @ONLY)
        else()
            configure_file(${template} "${output}/dbus-1/services/${name}" @ONLY)
        endif()
    endforeach()
endfunction()
