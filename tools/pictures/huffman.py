"""The JPEG writer's entropy coding: libjpeg's optimal tables and the symbols of a block."""


def optimal_huffman(freq):
    """libjpeg's jpeg_gen_optimal_table: code lengths limited to 16, no code of all ones."""
    freq = list(freq) + [0] * (257 - len(freq))
    freq[256] = 1
    codesize, others = [0] * 257, [-1] * 257
    while True:
        c1 = c2 = -1
        v = 1000000000
        for i in range(257):
            if freq[i] and freq[i] <= v:
                v, c1 = freq[i], i
        v = 1000000000
        for i in range(257):
            if freq[i] and freq[i] <= v and i != c1:
                v, c2 = freq[i], i
        if c2 < 0:
            break
        freq[c1] += freq[c2]
        freq[c2] = 0
        codesize[c1] += 1
        while others[c1] >= 0:
            c1 = others[c1]
            codesize[c1] += 1
        others[c1] = c2
        codesize[c2] += 1
        while others[c2] >= 0:
            c2 = others[c2]
            codesize[c2] += 1
    bits = [0] * 33
    for size in codesize:
        if size:
            bits[size] += 1
    for i in range(32, 16, -1):
        while bits[i] > 0:
            j = i - 2
            while bits[j] == 0:
                j -= 1
            bits[i] -= 2
            bits[i - 1] += 1
            bits[j + 1] += 2
            bits[j] -= 1
    i = 16
    while bits[i] == 0:
        i -= 1
    bits[i] -= 1
    values = [v for size in range(1, 33) for v in range(256) if codesize[v] == size]
    return bits[1:17], values


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for size in range(1, 17):
        for _ in range(bits[size - 1]):
            codes[values[k]] = (code, size)
            code += 1
            k += 1
        code <<= 1
    return codes


def block_symbols(coefficients, previous_dc):
    """(AC?, symbol, extra bits, their number) for one block, as the entropy coder sends them."""
    def category(v):
        size = abs(v).bit_length()
        return size, (v if v >= 0 else v - 1) & ((1 << size) - 1)

    size, extra = category(coefficients[0] - previous_dc)
    symbols = [(0, size, extra, size)]
    run = 0
    for v in coefficients[1:]:
        if v == 0:
            run += 1
            continue
        while run > 15:
            symbols.append((1, 0xF0, 0, 0))
            run -= 16
        size, extra = category(v)
        symbols.append((1, run << 4 | size, extra, size))
        run = 0
    if run:
        symbols.append((1, 0x00, 0, 0))
    return symbols
