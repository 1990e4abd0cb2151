# Our own code builds with warnings as errors; third-party headers come in as system includes.
function(ft_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter
        # Designated initialisers that leave members at their defaults are intended.
        -Wno-missing-field-initializers)
endfunction()
