// The web benchmark's floor, in plain WebGL: what the native benchmark's floor draws in each
// frame (a clear, the backdrop-sized picture over the whole canvas, the same quad blended over it
// at half opacity), one frame per animation frame. The least a frame of the game can cost here.
// It runs as a page's program in the game's place: the page's Module gives the canvas and is told
// when the drawing runs, or that it cannot.
(function () {
  const canvas = Module.canvas;
  const gl = canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false });
  if (!gl) {
    Module.onGameEnded(1);
    return;
  }
  const shader = (type, source) => {
    const made = gl.createShader(type);
    gl.shaderSource(made, source);
    gl.compileShader(made);
    return made;
  };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'attribute vec2 position; attribute vec2 texel; varying vec2 at;' +
    'void main() { at = texel; gl_Position = vec4(position, 0.0, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; uniform sampler2D picture; uniform vec4 colour; varying vec2 at;' +
    'void main() { gl_FragColor = texture2D(picture, at) * colour; }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  const colour = gl.getUniformLocation(program, 'colour');

  // Two triangles over the window, a third of the picture across as the backdrop shows it.
  const quad = new Float32Array([
    -1, -1, 0, 0, 1, -1, 0.333, 0, 1, 1, 0.333, 1,
    -1, -1, 0, 0, 1, 1, 0.333, 1, -1, 1, 0, 1,
  ]);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, quad, gl.STATIC_DRAW);
  const position = gl.getAttribLocation(program, 'position');
  const texel = gl.getAttribLocation(program, 'texel');
  gl.enableVertexAttribArray(position);
  gl.enableVertexAttribArray(texel);
  gl.vertexAttribPointer(position, 2, gl.FLOAT, false, 16, 0);
  gl.vertexAttribPointer(texel, 2, gl.FLOAT, false, 16, 8);

  // A picture of the backdrop's size, so that the texture costs what the backdrop's does.
  const width = 2048;
  const height = 512;
  const pixels = new Uint8Array(width * height * 3);
  for (let i = 0; i < pixels.length; ++i) {
    pixels[i] = Math.floor(i / 3) % 251;
  }
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, width, height, 0, gl.RGB, gl.UNSIGNED_BYTE, pixels);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
  gl.viewport(0, 0, 800, 600);
  gl.clearColor(0, 0, 0, 0);

  const frame = () => {
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.uniform4f(colour, 1, 1, 1, 1);
    gl.drawArrays(gl.TRIANGLES, 0, 6);
    gl.enable(gl.BLEND);
    gl.uniform4f(colour, 1, 1, 1, 0.5);
    gl.drawArrays(gl.TRIANGLES, 0, 6);
    gl.disable(gl.BLEND);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  Module.onRuntimeInitialized();
})();
