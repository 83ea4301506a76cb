set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)
# A static library need not wait for the ones it uses, which keeps every core busy.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

include_directories(${PROJECT_SOURCE_DIR})
# GIO has members named `signals`.
add_compile_definitions(QT_NO_KEYWORDS)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fPIC -pthread)
# Every library that is loaded for nothing slows down a click.
add_link_options(LINKER:--as-needed)

find_program(MOLD mold)
if(MOLD AND CMAKE_BUILD_TYPE STREQUAL Debug)
    add_link_options(-fuse-ld=mold)
endif()

# Relative to the install prefix and to the build tree alike: programs find each other in both.
set(NADRIX_CONTENTS lib/nadrix/Nadrix.app/Contents)

# Precompiles cmake/<name>Headers.h once, for every target that names it.
function(nadrix_precompile name)
    set(source ${PROJECT_BINARY_DIR}/${name}Headers.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(precompiled_${name} OBJECT ${source})
    set_target_properties(precompiled_${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(precompiled_${name} PRIVATE ${ARGN})
    target_precompile_headers(precompiled_${name} PRIVATE <cmake/${name}Headers.h>)
endfunction()

nadrix_precompile(Core Qt6::Core)
nadrix_precompile(Widgets Qt6::Widgets)

# The sources that lie directly in a folder.
function(nadrix_sources result folder)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The target that a folder becomes: platform/url is platform_url.
function(nadrix_target_name result folder)
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    string(REGEX REPLACE "/$" "" folder ${folder})
    string(MAKE_C_IDENTIFIER ${folder} name)
    set(${result} ${name} PARENT_SCOPE)
endfunction()

# Most targets give moc nothing to do, and merely loading a precompiled header takes seconds.
function(nadrix_reuse_headers target name)
    target_precompile_headers(${target} REUSE_FROM precompiled_${name})
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(nadrix_use_headers target widgets)
    if(widgets)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        nadrix_reuse_headers(${target} Widgets)
    else()
        target_link_libraries(${target} PUBLIC Qt6::Core)
        nadrix_reuse_headers(${target} Core)
    endif()
endfunction()

# nadrix_library(<folder> [WIDGETS] [USES <target>...] [PRIVATE <target>...])
function(nadrix_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg WIDGETS "" "USES;PRIVATE")
    nadrix_target_name(name ${folder})
    nadrix_sources(sources ${folder})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    nadrix_use_headers(${name} ${arg_WIDGETS})
endfunction()

# nadrix_program(<name> <source>... DESTINATION <folder under the prefix> [WIDGETS | NO_QT] [USES <target>...])
function(nadrix_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS;NO_QT" DESTINATION USES)
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${arg_DESTINATION})
    install(TARGETS ${name} DESTINATION ${arg_DESTINATION})
    if(arg_NO_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    else()
        nadrix_use_headers(${name} ${arg_WIDGETS})
    endif()
endfunction()
